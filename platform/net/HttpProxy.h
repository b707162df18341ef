#pragma once
// The ways a plain-HTTP request may reach its server, as the system is set
// up: on Windows the user's Internet Options (automatic detection, the
// automatic configuration script, then the static proxy with its
// exceptions), on Linux the http_proxy, all_proxy and no_proxy variables.
// What the client cannot speak is kept as an unusable way, so that the
// request fails instead of going around it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/TcpStream.h"

namespace platform {

struct ProxySettings {
  // Entries separated by ';' or blanks, each "[scheme=][protocol://]host[:port][/]"
  // or "DIRECT": "host:port" for every scheme, "http=host:port;https=host:port"
  // per scheme, "socks=host:port" for every scheme without its own entry,
  // "socks5h://host:port" as Linux's variables write it. Several entries
  // for the same scheme are tried in their order. Empty: no proxy.
  std::string proxies;
  // Host names or patterns that go straight to the server, separated by
  // ';', ',' or blanks: "*.example.com", ".example.com", "example.com",
  // "<local>" (names without a dot), "*" (every host).
  std::string bypass;
};

enum class ProxyProtocol {
  Direct,   // straight to the server
  Http,     // the request, naming the whole URL, to an HTTP proxy
  Socks4a,  // a SOCKS 4a tunnel; the proxy resolves the server's name
  Socks5,   // a SOCKS 5 tunnel without authentication; the proxy resolves the name
  // A proxy this client cannot speak (TLS to the proxy, another protocol,
  // a port or host that cannot be): the request is not sent.
  Unusable,
};

struct ProxyRoute {
  ProxyProtocol protocol = ProxyProtocol::Direct;
  std::string host;  // the proxy's, empty when direct
  std::uint16_t port = 0;
};

// What the system is set to for a request to `url`. A lookup that this
// takes (an automatic configuration on Windows) ends by `limits`; the
// static settings apply when it fails or runs out of time.
ProxySettings SystemProxySettings(std::string_view url, const WaitLimits& limits);

// The ways to try, in order, for plain HTTP to `host` under `settings`;
// never empty. A loopback host, and a host the bypass list names, is
// reached directly.
std::vector<ProxyRoute> ProxyRoutes(const ProxySettings& settings, std::string_view host);

}  // namespace platform
