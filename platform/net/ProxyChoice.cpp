#include "platform/net/ProxyChoice.h"

#include "platform/net/CallWithin.h"

namespace platform {

ProxySettings ChooseProxySettings(const SystemProxyConfig& config, std::string_view url, const WaitLimits& limits,
                                  AutoProxyLookup lookup) {
  if (!config.autoDetect && config.autoConfigUrl.empty()) return config.manual;
  const auto now = SteadyClock::now();
  if (now >= limits.deadline || limits.cancel.Cancelled()) return config.manual;
  const AutoProxyQuery query{std::string(url), config.autoDetect, config.autoConfigUrl,
                             std::chrono::ceil<std::chrono::milliseconds>(limits.deadline - now)};

  // The system's lookup cannot be stopped from outside: a lookup that does
  // not answer in time is left to finish on its own thread.
  std::optional<ProxySettings> answer;
  if (tcp::CallWithin([lookup = std::move(lookup), query] { return lookup(query); }, limits, answer) !=
      tcp::Ready::Yes) {
    return config.manual;
  }
  return answer ? *answer : config.manual;
}

}  // namespace platform
