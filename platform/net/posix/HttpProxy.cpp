#include "platform/net/HttpProxy.h"

#include <cstdlib>

namespace platform {

namespace {

// The lower-case name first, as most programs read them.
std::string Variable(const char* lower, const char* upper) {
  for (const char* name : {lower, upper}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

}  // namespace

// The variables as curl and most other programs read them: the proxy for
// plain HTTP, else the one for every protocol, with its exceptions. Linux
// has no automatic configuration of its own to ask.
ProxySettings SystemProxySettings(std::string_view, const WaitLimits&) {
  std::string proxies = Variable("http_proxy", "HTTP_PROXY");
  if (proxies.empty()) proxies = Variable("all_proxy", "ALL_PROXY");
  return {proxies, Variable("no_proxy", "NO_PROXY")};
}

}  // namespace platform
