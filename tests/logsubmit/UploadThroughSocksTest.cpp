// The log upload along the proxy settings a system may hand out, on both
// builds: through a SOCKS proxy on 127.0.0.1 to a loopback receiver (the
// proxy resolves the log server's name), and never straight to the
// server around a proxy that cannot be used or would not connect.
#include <gtest/gtest.h>

#include <string>

#include "logsubmit/LogCompression.h"
#include "logsubmit/LogUpload.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocksServer.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

using Behaviour = LoopbackSocksServer::Behaviour;
using std::chrono::milliseconds;

constexpr std::u16string_view kPath = u"/submitlog.php?name=alice&ip=10.0.0.1";
// A reserved name that never resolves: only a proxy can take it.
constexpr std::u16string_view kUnresolvable = u"logs.orvex.invalid";
// 127.0.0.1 written as one number: it reaches the receiver straight, yet
// is no loopback name that skips the proxy.
constexpr std::u16string_view kReachable = u"2130706433";

constexpr platform::HttpTimeouts kTimeouts{.proxyLookup = milliseconds(10'000),
                                           .connect = milliseconds(10'000),
                                           .send = milliseconds(10'000),
                                           .receive = milliseconds(10'000),
                                           .overall = milliseconds(20'000)};

// What the stand-in proxy saw of the upload.
enum class Asked {
  Never,      // not even a connection
  NoRequest,  // a connection, but no SOCKS request it understood
  Socks4,
  Socks5,
};

struct RouteCase : NamedCase {
  // The system's proxy list; "{socks}" is the stand-in proxy's port,
  // "{closed}" a port that refuses connections.
  std::string proxies;
  std::u16string_view host;
  Behaviour behaviour;
  StringId result;
  Asked asked;
  bool reachesReceiver;
};

std::string Filled(std::string text, std::string_view mark, std::uint16_t port) {
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), std::to_string(port));
  return text;
}

class UploadAlongProxyRoutes : public testing::TestWithParam<RouteCase> {};

TEST_P(UploadAlongProxyRoutes, GoesOnlyWhereTheSettingsSay) {
  const RouteCase& row = GetParam();
  LoopbackHttpServer receiver;
  ASSERT_TRUE(receiver.Listening());
  LoopbackSocksServer proxy(row.behaviour, receiver.Port());
  ASSERT_TRUE(proxy.Listening());
  const LoopbackSocket closed = LoopbackSocket::Bind(0, false);
  ASSERT_TRUE(closed);
  const std::string proxies = Filled(Filled(row.proxies, "{socks}", proxy.Port()), "{closed}", closed.Port());

  UploadServices services{&CompressLog, receiver.Port()};
  services.timeouts = kTimeouts;
  services.proxySettings = [proxies](std::string_view, const platform::WaitLimits&) {
    return platform::ProxySettings{proxies, ""};
  };
  EXPECT_EQ(UploadLog(services, row.host, kPath, u"line one\r\n"), row.result);

  const auto asked = proxy.Requests();
  if (row.asked == Asked::Never) {
    EXPECT_EQ(proxy.Connections(), 0u);
  }
  if (row.asked == Asked::Never || row.asked == Asked::NoRequest) {
    EXPECT_TRUE(asked.empty());
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].version, row.asked == Asked::Socks5 ? 5 : 4);
    EXPECT_EQ(asked[0].host, std::string(row.host.begin(), row.host.end()));
    EXPECT_EQ(asked[0].port, receiver.Port());
  }
  const auto received = receiver.Requests();
  ASSERT_EQ(received.size(), row.reachesReceiver ? 1u : 0u);
  if (!row.reachesReceiver) return;
  // Through a tunnel, as straight to the server, the request names only
  // the path; the Host header names the server.
  HttpRequestParts parts;
  ASSERT_TRUE(SplitHttpRequest(received[0], parts));
  EXPECT_EQ(parts.requestLine, "POST /submitlog.php?name=alice&ip=10.0.0.1 HTTP/1.0");
  EXPECT_EQ(HeaderValue(parts, "Host"),
            std::string(row.host.begin(), row.host.end()) + ":" + std::to_string(receiver.Port()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UploadAlongProxyRoutes,
    testing::Values(
        RouteCase{{"Socks5"}, "socks5h://127.0.0.1:{socks}", kUnresolvable, Behaviour::Tunnel, 0, Asked::Socks5, true},
        RouteCase{
            {"WindowsSocks"}, "socks=127.0.0.1:{socks}", kUnresolvable, Behaviour::Tunnel, 0, Asked::Socks4, true},
        RouteCase{{"Socks4a"}, "socks4a://127.0.0.1:{socks}", kUnresolvable, Behaviour::Tunnel, 0, Asked::Socks4, true},
        RouteCase{{"NextProxyWhenTheFirstIsGone"},
                  "socks5h://127.0.0.1:{closed};socks5h://127.0.0.1:{socks}",
                  kUnresolvable,
                  Behaviour::Tunnel,
                  0,
                  Asked::Socks5,
                  true},
        // The host reaches the receiver when nothing stands in the way...
        RouteCase{{"StraightWithoutProxy"}, "", kReachable, Behaviour::Tunnel, 0, Asked::Never, true},
        RouteCase{{"DirectAfterAProxyThatIsGone"},
                  "socks5h://127.0.0.1:{closed};DIRECT",
                  kReachable,
                  Behaviour::Tunnel,
                  0,
                  Asked::Never,
                  true},
        // ...and never when a proxy is set that cannot take the request.
        RouteCase{{"ProxyRefuses"},
                  "socks5h://127.0.0.1:{socks}",
                  kReachable,
                  Behaviour::Refuse,
                  TextId::SendRequestFailed,
                  Asked::Socks5,
                  false},
        RouteCase{{"Socks4aProxyRefuses"},
                  "socks=127.0.0.1:{socks}",
                  kReachable,
                  Behaviour::Refuse,
                  TextId::SendRequestFailed,
                  Asked::Socks4,
                  false},
        RouteCase{{"ProxyIsNoSocksProxy"},
                  "socks5h://127.0.0.1:{socks}",
                  kReachable,
                  Behaviour::AnswerHttp,
                  TextId::SendRequestFailed,
                  Asked::NoRequest,
                  false},
        RouteCase{{"ProxyIsGone"},
                  "socks5h://127.0.0.1:{closed}",
                  kReachable,
                  Behaviour::Tunnel,
                  TextId::SendRequestFailed,
                  Asked::Never,
                  false},
        RouteCase{{"TlsProxy"},
                  "https://127.0.0.1:{socks}",
                  kReachable,
                  Behaviour::Tunnel,
                  TextId::SendRequestFailed,
                  Asked::Never,
                  false},
        RouteCase{{"Socks4"},
                  "socks4://127.0.0.1:{socks}",
                  kReachable,
                  Behaviour::Tunnel,
                  TextId::SendRequestFailed,
                  Asked::Never,
                  false},
        RouteCase{{"BadPort"},
                  "127.0.0.1:99999",
                  kReachable,
                  Behaviour::Tunnel,
                  TextId::SendRequestFailed,
                  Asked::Never,
                  false},
        RouteCase{{"UnusableBeforeDirect"},
                  "127.0.0.1:bad;DIRECT",
                  kReachable,
                  Behaviour::Tunnel,
                  TextId::SendRequestFailed,
                  Asked::Never,
                  false}),
    CaseName());

}  // namespace

}  // namespace orvex
