// Which proxy a plain-HTTP request to a host goes through, from the
// settings as Windows' Internet Options or Linux's variables write them.
#include "platform/net/HttpProxy.h"

#include <gtest/gtest.h>

#include "tests/support/NamedCase.h"

namespace {

using platform::HttpProxy;
using platform::ProxyFor;
using platform::ProxySettings;

struct ProxyCase : NamedCase {
  ProxySettings settings;
  std::string host;
  std::optional<std::pair<std::string, std::uint16_t>> proxy;  // none: straight to the host
};

class ProxyChoice : public testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyChoice, ForTheHost) {
  const std::optional<HttpProxy> proxy = ProxyFor(GetParam().settings, GetParam().host);
  ASSERT_EQ(proxy.has_value(), GetParam().proxy.has_value()) << (proxy ? proxy->host : "direct");
  if (proxy) {
    EXPECT_EQ(proxy->host, GetParam().proxy->first);
    EXPECT_EQ(proxy->port, GetParam().proxy->second);
  }
}

using HostPort = std::pair<std::string, std::uint16_t>;

INSTANTIATE_TEST_SUITE_P(
    Settings, ProxyChoice,
    testing::Values(
        ProxyCase{{"NoneSet"}, {}, "logs.example.org", std::nullopt},
        ProxyCase{{"OneForAll"}, {"proxy.corp:8080", ""}, "logs.example.org", HostPort{"proxy.corp", 8080}},
        ProxyCase{{"NoPortMeans80"}, {"proxy.corp", ""}, "logs.example.org", HostPort{"proxy.corp", 80}},
        ProxyCase{{"Url"}, {"http://user:pw@proxy.corp:3128/", ""}, "logs.example.org", HostPort{"proxy.corp", 3128}},
        ProxyCase{{"PerScheme"},
                  {"https=tls.corp:443;http=plain.corp:8080", ""},
                  "logs.example.org",
                  HostPort{"plain.corp", 8080}},
        ProxyCase{{"PerSchemeOverridesTheDefault"},
                  {"all.corp:1 http=plain.corp:2", ""},
                  "logs.example.org",
                  HostPort{"plain.corp", 2}},
        ProxyCase{
            {"OnlyForOtherSchemes"}, {"https=tls.corp:443;ftp=ftp.corp:21", ""}, "logs.example.org", std::nullopt},
        ProxyCase{{"Ipv6Proxy"}, {"[fd00::1]:8080", ""}, "logs.example.org", HostPort{"fd00::1", 8080}},
        ProxyCase{{"BadPort"}, {"proxy.corp:99999", ""}, "logs.example.org", std::nullopt},
        ProxyCase{{"AnotherScheme"}, {"socks://proxy.corp:1080", ""}, "logs.example.org", std::nullopt},
        ProxyCase{{"LoopbackIsDirect"}, {"proxy.corp:8080", ""}, "127.0.0.1", std::nullopt},
        ProxyCase{{"LocalhostIsDirect"}, {"proxy.corp:8080", ""}, "LocalHost", std::nullopt},
        ProxyCase{{"LocalNamesBypass"}, {"proxy.corp:8080", "<local>"}, "logserver", std::nullopt},
        ProxyCase{{"LocalDoesNotCoverDottedNames"},
                  {"proxy.corp:8080", "<local>"},
                  "logs.example.org",
                  HostPort{"proxy.corp", 8080}},
        ProxyCase{{"WildcardBypass"}, {"proxy.corp:8080", "*.example.org;10.*"}, "Logs.Example.org", std::nullopt},
        ProxyCase{{"WildcardOnAnAddress"}, {"proxy.corp:8080", "*.example.org;10.*"}, "10.1.2.3", std::nullopt},
        ProxyCase{
            {"DomainBypassWithDot"}, {"proxy.corp:8080", "localhost,.example.org"}, "logs.example.org", std::nullopt},
        ProxyCase{{"DomainBypassWithoutDot"}, {"proxy.corp:8080", "example.org"}, "example.org", std::nullopt},
        ProxyCase{
            {"SuffixIsNotADomain"}, {"proxy.corp:8080", "example.org"}, "badexample.org", HostPort{"proxy.corp", 8080}},
        ProxyCase{{"StarBypassesAll"}, {"proxy.corp:8080", "*"}, "logs.example.org", std::nullopt}),
    CaseName());

}  // namespace
