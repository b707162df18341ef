// The log upload through the proxy that http_proxy (else all_proxy) names:
// the request goes to an HTTP proxy, whole, naming the log server's URL, or
// through a SOCKS proxy's tunnel; no_proxy sends it straight to the server
// instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "logsubmit/LogCompression.h"
#include "logsubmit/LogUpload.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocksServer.h"

namespace orvex {

namespace {

constexpr std::u16string_view kPath = u"/submitlog.php?name=alice&ip=10.0.0.1";

// Sets the proxy variables for one test, from none at all, and clears them
// afterwards.
class UploadThroughProxy : public testing::Test {
 protected:
  void SetUp() override {
    ClearVariables();
    ASSERT_TRUE(proxy_.Listening());
  }
  void TearDown() override { ClearVariables(); }
  static void ClearVariables() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      unsetenv(name);
    }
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

// The variables as curl writes them: a SOCKS URL in either variable, the
// one for HTTP first.
TEST_F(UploadThroughProxy, SocksFromTheVariables) {
  LoopbackSocksServer socks(LoopbackSocksServer::Behaviour::Tunnel, proxy_.Port());
  ASSERT_TRUE(socks.Listening());
  const std::string socks5 = "socks5h://127.0.0.1:" + std::to_string(socks.Port());
  const std::string socks4a = "socks4a://127.0.0.1:" + std::to_string(socks.Port());
  struct Row {
    std::vector<std::pair<const char*, std::string>> variables;
    int version;
  };
  const Row rows[] = {
      {{{"all_proxy", socks5}}, 5},
      {{{"ALL_PROXY", socks4a}}, 4},
      // The variable for HTTP wins over the one for every protocol.
      {{{"ALL_PROXY", socks5}, {"http_proxy", socks4a}}, 4},
  };
  for (const Row& row : rows) {
    ClearVariables();
    for (const auto& [name, value] : row.variables) Set(name, value);
    EXPECT_EQ(UploadLog({&CompressLog, 8080}, u"logs.orvex.invalid", kPath, u"log\r\n"), 0)
        << row.variables.back().first;
    const auto asked = socks.Requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().version, row.version) << row.variables.back().first;
    EXPECT_EQ(asked.back().host, "logs.orvex.invalid");
    EXPECT_EQ(asked.back().port, 8080);
  }
  EXPECT_EQ(socks.Requests().size(), 3u);
  EXPECT_EQ(proxy_.Requests().size(), 3u);
}

TEST_F(UploadThroughProxy, AnHttpsProxyIsNeverGoneAround) {
  Set("all_proxy", "https://127.0.0.1:" + std::to_string(proxy_.Port()));
  // 127.0.0.1 as one number: reachable straight, yet no loopback name.
  EXPECT_EQ(UploadLog({&CompressLog, proxy_.Port()}, u"2130706433", kPath, u"log\r\n"), TextId::SendRequestFailed);
  EXPECT_TRUE(proxy_.Requests().empty());
}

}  // namespace

}  // namespace orvex
