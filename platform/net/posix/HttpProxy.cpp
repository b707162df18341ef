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

ProxySettings SystemProxySettings() { return {Variable("http_proxy", "HTTP_PROXY"), Variable("no_proxy", "NO_PROXY")}; }

}  // namespace platform
