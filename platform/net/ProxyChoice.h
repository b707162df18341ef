#pragma once
// Which proxy settings a request uses when the system may also configure
// its proxy automatically (Windows' "Automatically detect settings" and
// "Use setup script"). The system's own resolution is asked first; when it
// finds nothing, fails or does not answer in time, the static settings
// apply, as the system's own clients do. The scripts are never evaluated
// here.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpProxy.h"

namespace platform {

struct SystemProxyConfig {
  bool autoDetect = false;    // look for a configuration script on the network
  std::string autoConfigUrl;  // the configuration script's address; empty: none
  ProxySettings manual;       // the static proxy and its exceptions
};

struct AutoProxyQuery {
  std::string url;  // the request's
  bool autoDetect = false;
  std::string autoConfigUrl;
  // What the lookup's own downloads may take.
  std::chrono::milliseconds timeout{0};
};

// The system's answer for a query; none when it found no configuration or
// its script failed. It may block, and may still run after the request
// has given up on it: it must own everything it uses.
using AutoProxyLookup = std::function<std::optional<ProxySettings>(const AutoProxyQuery& query)>;

// The settings for a request to `url`: `lookup`'s answer when the system
// asks for automatic configuration and the answer comes within `limits`,
// else the static settings.
ProxySettings ChooseProxySettings(const SystemProxyConfig& config, std::string_view url, const WaitLimits& limits,
                                  AutoProxyLookup lookup);

}  // namespace platform
