// The log upload through the proxy that http_proxy names: the request goes
// to the proxy, whole, naming the log server's URL; no_proxy sends it
// straight to the server instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "logsubmit/LogCompression.h"
#include "logsubmit/LogUpload.h"
#include "tests/support/LoopbackHttpServer.h"

namespace orvex {

namespace {

constexpr std::u16string_view kPath = u"/submitlog.php?name=alice&ip=10.0.0.1";

// Sets the proxy variables for one test and clears them afterwards.
class UploadThroughProxy : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(proxy_.Listening()); }
  void TearDown() override {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) unsetenv(name);
  }
  static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

  LoopbackHttpServer proxy_;
};

TEST_F(UploadThroughProxy, SendsTheWholeUrlToTheProxy) {
  Set("http_proxy", "http://127.0.0.1:" + std::to_string(proxy_.Port()) + "/");
  // The reserved domain never resolves: only the proxy can take it.
  EXPECT_EQ(UploadLog({&CompressLog, 8080}, u"logs.orvex.invalid", kPath, u"log\r\n"), 0);
  const auto requests = proxy_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  HttpRequestParts parts;
  ASSERT_TRUE(SplitHttpRequest(requests[0], parts));
  EXPECT_EQ(parts.requestLine, "POST http://logs.orvex.invalid:8080/submitlog.php?name=alice&ip=10.0.0.1 HTTP/1.0");
  EXPECT_EQ(HeaderValue(parts, "Host"), "logs.orvex.invalid:8080");
  EXPECT_EQ(HeaderValue(parts, "Content-Length"), std::to_string(parts.body.size()));
}

TEST_F(UploadThroughProxy, NoProxyGoesStraightToTheServer) {
  Set("HTTP_PROXY", "127.0.0.1:" + std::to_string(proxy_.Port()));
  Set("no_proxy", "orvex.invalid");
  EXPECT_EQ(UploadLog({&CompressLog, 8080}, u"logs.orvex.invalid", kPath, u"log\r\n"), TextId::SendRequestFailed);
  EXPECT_TRUE(proxy_.Requests().empty());
}

TEST_F(UploadThroughProxy, AProxyThatIsGoneFailsTheSend) {
  const LoopbackSocket closed = LoopbackSocket::Bind(0, false);
  ASSERT_TRUE(closed);
  Set("http_proxy", "127.0.0.1:" + std::to_string(closed.Port()));
  EXPECT_EQ(UploadLog({&CompressLog, 8080}, u"logs.orvex.invalid", kPath, u"log\r\n"), TextId::SendRequestFailed);
}

}  // namespace

}  // namespace orvex
