// Windows' own evaluation of a proxy setup script, served from 127.0.0.1:
// its answer becomes the routes of the upload; a script that cannot be
// had or does not run gives no answer, so that the static settings apply.
#include "platform/net/win32/WinHttpAutoProxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::ProxyProtocol;
using std::chrono::milliseconds;

constexpr milliseconds kPatience(30'000);

std::string Served(const std::string& script) {
  return "HTTP/1.0 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
         std::to_string(script.size()) + "\r\n\r\n" + script;
}

const std::string kScript =
    "function FindProxyForURL(url, host) {\n"
    "  if (host == \"logs.orvex.invalid\") return \"PROXY 127.0.0.1:3128; DIRECT\";\n"
    "  return \"DIRECT\";\n"
    "}\n";

std::optional<platform::ProxySettings> Ask(const std::string& scriptUrl, const std::string& url) {
  return platform::win32::WinHttpAutoProxy({url, false, scriptUrl, kPatience});
}

TEST(WinHttpAutoProxy, TheScriptsProxyComesFirst) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Listening());
  server.AnswerWith(ScriptedAnswer{Served(kScript)});
  const std::string scriptUrl = "http://127.0.0.1:" + std::to_string(server.Port()) + "/proxy.pac";

  const auto settings = Ask(scriptUrl, "http://logs.orvex.invalid/submitlog.php?name=alice");
  ASSERT_TRUE(settings.has_value());
  const std::vector<platform::ProxyRoute> routes = platform::ProxyRoutes(*settings, "logs.orvex.invalid");
  ASSERT_FALSE(routes.empty()) << settings->proxies;
  EXPECT_EQ(routes[0].protocol, ProxyProtocol::Http) << settings->proxies;
  EXPECT_EQ(routes[0].host, "127.0.0.1");
  EXPECT_EQ(routes[0].port, 3128);
  EXPECT_FALSE(server.Requests().empty());
}

TEST(WinHttpAutoProxy, DirectFromTheScriptIsAnAnswer) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Listening());
  server.AnswerWith(ScriptedAnswer{Served(kScript)});
  const std::string scriptUrl = "http://127.0.0.1:" + std::to_string(server.Port()) + "/proxy.pac";

  const auto settings = Ask(scriptUrl, "http://support.example.org/submitlog.php");
  ASSERT_TRUE(settings.has_value());
  for (const platform::ProxyRoute& route : platform::ProxyRoutes(*settings, "support.example.org")) {
    EXPECT_EQ(route.protocol, ProxyProtocol::Direct) << settings->proxies;
  }
}

struct FailingScriptCase : NamedCase {
  std::optional<ScriptedAnswer> answer;  // none: the script's port refuses connections
};

class WinHttpAutoProxyFails : public testing::TestWithParam<FailingScriptCase> {};

TEST_P(WinHttpAutoProxyFails, GivesNoAnswer) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Listening());
  const LoopbackSocket closed = LoopbackSocket::Bind(0, false);
  ASSERT_TRUE(closed);
  if (GetParam().answer) server.AnswerWith(*GetParam().answer);
  const std::uint16_t port = GetParam().answer ? server.Port() : closed.Port();
  EXPECT_FALSE(
      Ask("http://127.0.0.1:" + std::to_string(port) + "/proxy.pac", "http://logs.orvex.invalid/").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WinHttpAutoProxyFails,
    testing::Values(FailingScriptCase{{"ScriptServerIsGone"}, std::nullopt},
                    FailingScriptCase{{"ScriptNotFound"},
                                      ScriptedAnswer{"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n"}},
                    FailingScriptCase{{"ScriptDoesNotRun"}, ScriptedAnswer{Served("this is not a script (")}}),
    CaseName());

}  // namespace
