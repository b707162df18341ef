#include "platform/net/HttpProxy.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(separators);
    if (end != 0) parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// '*' stands for any run of characters; the rest is compared without case.
bool Matches(std::string_view pattern, std::string_view host) {
  if (pattern.empty()) return host.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= host.size(); ++skip) {
      if (Matches(pattern.substr(1), host.substr(skip))) return true;
    }
    return false;
  }
  return !host.empty() &&
         std::tolower(static_cast<unsigned char>(pattern.front())) ==
             std::tolower(static_cast<unsigned char>(host.front())) &&
         Matches(pattern.substr(1), host.substr(1));
}

bool IsLoopback(std::string_view host) {
  return SameText(host, "localhost") || host.starts_with("127.") || host == "::1";
}

bool Bypassed(std::string_view bypass, std::string_view host) {
  for (std::string_view entry : Split(bypass, "; ,\t")) {
    if (entry == "<local>") {
      if (host.find('.') == std::string_view::npos && host.find(':') == std::string_view::npos) return true;
      continue;
    }
    if (entry.find('*') != std::string_view::npos) {
      if (Matches(entry, host)) return true;
      continue;
    }
    // A domain counts with every name below it, written with or without
    // its leading dot.
    if (entry.starts_with('.')) entry.remove_prefix(1);
    if (SameText(entry, host)) return true;
    if (host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
        SameText(host.substr(host.size() - entry.size()), entry)) {
      return true;
    }
  }
  return false;
}

// The protocol a "name://" prefix asks for. SOCKS 4 without the "a" would
// need the client to resolve the server's name to an IPv4 address itself,
// which this client leaves to the proxy: it is unusable like TLS to the
// proxy.
ProxyProtocol ProtocolNamed(std::string_view name) {
  if (SameText(name, "http")) return ProxyProtocol::Http;
  if (SameText(name, "socks") || SameText(name, "socks4a")) return ProxyProtocol::Socks4a;
  if (SameText(name, "socks5") || SameText(name, "socks5h")) return ProxyProtocol::Socks5;
  return ProxyProtocol::Unusable;
}

constexpr std::uint16_t kHttpProxyPort = 80;
constexpr std::uint16_t kSocksPort = 1080;

// "DIRECT", or "[protocol://][user@]host[:port][/...]" spoken in
// `protocol` unless it names its own.
ProxyRoute ParseRoute(std::string_view text, ProxyProtocol protocol) {
  if (SameText(text, "DIRECT")) return {};
  const ProxyRoute unusable{ProxyProtocol::Unusable, {}, 0};
  if (const std::size_t scheme = text.find("://"); scheme != std::string_view::npos) {
    protocol = ProtocolNamed(text.substr(0, scheme));
    text.remove_prefix(scheme + 3);
  }
  if (protocol == ProxyProtocol::Unusable) return unusable;
  text = text.substr(0, text.find('/'));
  if (const std::size_t at = text.rfind('@'); at != std::string_view::npos) text.remove_prefix(at + 1);
  ProxyRoute route{protocol, {}, protocol == ProxyProtocol::Http ? kHttpProxyPort : kSocksPort};
  std::string_view host = text;
  const std::size_t colon = text.rfind(':');
  // A colon inside brackets belongs to an IPv6 address.
  if (colon != std::string_view::npos && text.find(']', colon) == std::string_view::npos) {
    host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto parsed = std::from_chars(port.data(), port.data() + port.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != port.data() + port.size() || value == 0 || value > 65535) {
      return unusable;
    }
    route.port = static_cast<std::uint16_t>(value);
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty()) return unusable;
  route.host = std::string(host);
  return route;
}

// The entries for plain HTTP: those named "http=", else those for every
// scheme, else the SOCKS ones, as Windows' Internet Options use them.
std::vector<ProxyRoute> RoutesFor(std::string_view proxies) {
  std::vector<ProxyRoute> http, any, socks;
  for (const std::string_view entry : Split(proxies, "; \t")) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos || entry.find("://") < equals) {
      any.push_back(ParseRoute(entry, ProxyProtocol::Http));
      continue;
    }
    const std::string_view scheme = entry.substr(0, equals);
    const std::string_view value = entry.substr(equals + 1);
    if (SameText(scheme, "http")) http.push_back(ParseRoute(value, ProxyProtocol::Http));
    if (SameText(scheme, "socks")) socks.push_back(ParseRoute(value, ProxyProtocol::Socks4a));
  }
  for (std::vector<ProxyRoute>* chosen : {&http, &any, &socks}) {
    if (!chosen->empty()) return std::move(*chosen);
  }
  return {ProxyRoute{}};
}

}  // namespace

std::vector<ProxyRoute> ProxyRoutes(const ProxySettings& settings, std::string_view host) {
  if (IsLoopback(host) || Bypassed(settings.bypass, host)) return {ProxyRoute{}};
  return RoutesFor(settings.proxies);
}

}  // namespace platform
