#pragma once
// The proxy a plain-HTTP request goes through, as the system is set up:
// on Windows the user's "use a proxy server" setting with its bypass list,
// on Linux the http_proxy and no_proxy variables. Automatic proxy
// configuration (a script or discovery) is not evaluated: the request then
// goes straight to the server.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ProxySettings {
  // "host:port", "http://host:port/", or per scheme
  // "http=host:port;https=host:port"; empty: no proxy.
  std::string proxies;
  // Host names or patterns that go straight to the server, separated by
  // ';', ',' or blanks: "*.example.com", ".example.com", "example.com",
  // "<local>" (names without a dot), "*" (every host).
  std::string bypass;
};

struct HttpProxy {
  std::string host;
  std::uint16_t port = 80;
};

// What the system is set to.
ProxySettings SystemProxySettings();

// The proxy for plain HTTP to `host` under `settings`; none when the host
// is to be reached directly. A loopback host is always reached directly.
std::optional<HttpProxy> ProxyFor(const ProxySettings& settings, std::string_view host);

}  // namespace platform
