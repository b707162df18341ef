// Which ways a plain-HTTP request to a host may take, in their order, from
// the settings as Windows' Internet Options, WinHTTP's automatic
// configuration or Linux's variables write them.
#include "platform/net/HttpProxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/NamedCase.h"

namespace {

using platform::ProxyProtocol;
using platform::ProxyRoute;
using platform::ProxySettings;

// A route as the table writes it: "direct", "unusable", or the protocol,
// a blank and the proxy's host and port.
std::string Written(const ProxyRoute& route) {
  switch (route.protocol) {
    case ProxyProtocol::Direct:
      return "direct";
    case ProxyProtocol::Unusable:
      return "unusable";
    case ProxyProtocol::Http:
      return "http " + route.host + ":" + std::to_string(route.port);
    case ProxyProtocol::Socks4a:
      return "socks4a " + route.host + ":" + std::to_string(route.port);
    case ProxyProtocol::Socks5:
      return "socks5 " + route.host + ":" + std::to_string(route.port);
  }
  return "?";
}

struct RouteCase : NamedCase {
  ProxySettings settings;
  std::string host;
  std::vector<std::string> routes;
};

class ProxyRoutes : public testing::TestWithParam<RouteCase> {};

TEST_P(ProxyRoutes, ForTheHost) {
  std::vector<std::string> written;
  for (const ProxyRoute& route : platform::ProxyRoutes(GetParam().settings, GetParam().host)) {
    written.push_back(Written(route));
  }
  EXPECT_EQ(written, GetParam().routes);
}

const std::string kHost = "logs.example.org";
using Routes = std::vector<std::string>;

// The static setting of Internet Options, and what it sends where.
INSTANTIATE_TEST_SUITE_P(
    Windows, ProxyRoutes,
    testing::Values(
        RouteCase{{"NoneSet"}, {}, kHost, Routes{"direct"}},
        RouteCase{{"OneForAll"}, {"proxy.corp:8080", ""}, kHost, Routes{"http proxy.corp:8080"}},
        RouteCase{{"NoPortMeans80"}, {"proxy.corp", ""}, kHost, Routes{"http proxy.corp:80"}},
        RouteCase{
            {"PerScheme"}, {"https=tls.corp:443;http=plain.corp:8080", ""}, kHost, Routes{"http plain.corp:8080"}},
        RouteCase{
            {"PerSchemeOverridesTheDefault"}, {"all.corp:1 http=plain.corp:2", ""}, kHost, Routes{"http plain.corp:2"}},
        RouteCase{{"SchemeNamesWithoutCase"}, {"HTTP=plain.corp:2", ""}, kHost, Routes{"http plain.corp:2"}},
        RouteCase{{"OnlyForOtherSchemes"}, {"https=tls.corp:443;ftp=ftp.corp:21", ""}, kHost, Routes{"direct"}},
        // SOCKS serves every scheme that has no entry of its own.
        RouteCase{{"SocksForAll"}, {"socks=socks.corp:1080", ""}, kHost, Routes{"socks4a socks.corp:1080"}},
        RouteCase{{"SocksWithoutPort"}, {"socks=socks.corp", ""}, kHost, Routes{"socks4a socks.corp:1080"}},
        RouteCase{{"SocksBesideHttps"},
                  {"https=tls.corp:443;socks=socks.corp:1081", ""},
                  kHost,
                  Routes{"socks4a socks.corp:1081"}},
        RouteCase{{"HttpEntryBeforeSocks"},
                  {"socks=socks.corp:1080;http=plain.corp:8080", ""},
                  kHost,
                  Routes{"http plain.corp:8080"}},
        RouteCase{{"Ipv6Proxy"}, {"[fd00::1]:8080", ""}, kHost, Routes{"http fd00::1:8080"}},
        // What cannot be spoken is kept, so that nothing goes around it.
        RouteCase{{"BadPort"}, {"proxy.corp:99999", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"PortZero"}, {"http=proxy.corp:0", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"PortWithALetter"}, {"proxy.corp:80a", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"NoHost"}, {"http=:8080", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"TlsToTheProxy"}, {"https://proxy.corp:443", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"SocksWithABadPort"}, {"socks=socks.corp:70000", ""}, kHost, Routes{"unusable"}},
        // Exceptions.
        RouteCase{{"LoopbackIsDirect"}, {"proxy.corp:8080", ""}, "127.0.0.1", Routes{"direct"}},
        RouteCase{{"LocalhostIsDirect"}, {"socks=socks.corp:1080", ""}, "LocalHost", Routes{"direct"}},
        RouteCase{{"LocalNamesBypass"}, {"proxy.corp:8080", "<local>"}, "logserver", Routes{"direct"}},
        RouteCase{
            {"LocalDoesNotCoverDottedNames"}, {"proxy.corp:8080", "<local>"}, kHost, Routes{"http proxy.corp:8080"}},
        RouteCase{{"WildcardBypass"}, {"proxy.corp:8080", "*.example.org;10.*"}, "Logs.Example.org", Routes{"direct"}},
        RouteCase{{"WildcardOnAnAddress"}, {"proxy.corp:8080", "*.example.org;10.*"}, "10.1.2.3", Routes{"direct"}},
        RouteCase{{"DomainBypassWithDot"}, {"proxy.corp:8080", "localhost,.example.org"}, kHost, Routes{"direct"}},
        RouteCase{{"DomainBypassWithoutDot"}, {"proxy.corp:8080", "example.org"}, "example.org", Routes{"direct"}},
        RouteCase{{"SuffixIsNotADomain"},
                  {"proxy.corp:8080", "example.org"},
                  "badexample.org",
                  Routes{"http proxy.corp:8080"}},
        RouteCase{{"StarBypassesAll"}, {"socks=socks.corp:1080", "*"}, kHost, Routes{"direct"}},
        RouteCase{{"BypassEvenAnUnusableProxy"}, {"https://proxy.corp", "*.example.org"}, kHost, Routes{"direct"}}),
    CaseName());

// What WinHTTP's automatic configuration answers: a list to try in order,
// possibly ending in DIRECT.
INSTANTIATE_TEST_SUITE_P(
    AutoConfig, ProxyRoutes,
    testing::Values(
        RouteCase{
            {"TwoProxies"}, {"a.corp:8080;b.corp:3128", ""}, kHost, Routes{"http a.corp:8080", "http b.corp:3128"}},
        RouteCase{
            {"BlankSeparated"}, {"a.corp:8080 b.corp:3128", ""}, kHost, Routes{"http a.corp:8080", "http b.corp:3128"}},
        RouteCase{{"ThenDirect"}, {"a.corp:8080; DIRECT", ""}, kHost, Routes{"http a.corp:8080", "direct"}},
        RouteCase{{"DirectOnly"}, {"DIRECT", ""}, kHost, Routes{"direct"}},
        RouteCase{{"DirectWithoutCase"}, {"direct", ""}, kHost, Routes{"direct"}},
        RouteCase{
            {"WithSchemes"}, {"http=a.corp:80;http=b.corp:81", ""}, kHost, Routes{"http a.corp:80", "http b.corp:81"}},
        RouteCase{{"UnusableInTheMiddle"},
                  {"a.corp:8080;a.corp:bad;DIRECT", ""},
                  kHost,
                  Routes{"http a.corp:8080", "unusable", "direct"}},
        RouteCase{{"BypassFromTheAnswer"}, {"a.corp:8080", "*.example.org"}, kHost, Routes{"direct"}}),
    CaseName());

// Linux's variables: one URL each.
INSTANTIATE_TEST_SUITE_P(
    Linux, ProxyRoutes,
    testing::Values(
        RouteCase{{"HttpUrl"}, {"http://proxy.corp:3128/", ""}, kHost, Routes{"http proxy.corp:3128"}},
        RouteCase{{"UrlWithUser"}, {"http://user:pw@proxy.corp:3128/", ""}, kHost, Routes{"http proxy.corp:3128"}},
        RouteCase{{"HttpUrlWithoutPort"}, {"http://proxy.corp", ""}, kHost, Routes{"http proxy.corp:80"}},
        RouteCase{{"Socks5h"}, {"socks5h://socks.corp:1080", ""}, kHost, Routes{"socks5 socks.corp:1080"}},
        RouteCase{{"Socks5"}, {"SOCKS5://socks.corp:9050", ""}, kHost, Routes{"socks5 socks.corp:9050"}},
        RouteCase{{"Socks5WithoutPort"}, {"socks5h://socks.corp", ""}, kHost, Routes{"socks5 socks.corp:1080"}},
        RouteCase{{"Socks4a"}, {"socks4a://socks.corp:1080", ""}, kHost, Routes{"socks4a socks.corp:1080"}},
        RouteCase{{"SocksMeans4a"}, {"socks://socks.corp:1080", ""}, kHost, Routes{"socks4a socks.corp:1080"}},
        RouteCase{{"Socks5Ipv6"}, {"socks5h://[::1]:1080", ""}, kHost, Routes{"socks5 ::1:1080"}},
        // SOCKS 4 would have the client resolve the name itself.
        RouteCase{{"Socks4"}, {"socks4://socks.corp:1080", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"HttpsUrl"}, {"https://proxy.corp:3129", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"UnknownScheme"}, {"quic://proxy.corp:443", ""}, kHost, Routes{"unusable"}},
        RouteCase{{"NoProxyDomain"}, {"socks5h://socks.corp:1080", "example.org,localhost"}, kHost, Routes{"direct"}}),
    CaseName());

}  // namespace
