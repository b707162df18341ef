#include "platform/net/ProxyChoice.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/Thread.h"

namespace platform {

namespace {

// A cancel signal cannot wake a condition variable: the wait looks at it
// this often.
constexpr std::chrono::milliseconds kCancelCheck(50);

// Between the waiting request and a lookup that may outlive it.
struct PendingAnswer {
  std::mutex mutex;
  std::condition_variable arrived;
  bool done = false;
  std::optional<ProxySettings> answer;
};

}  // namespace

ProxySettings ChooseProxySettings(const SystemProxyConfig& config, std::string_view url, const WaitLimits& limits,
                                  AutoProxyLookup lookup) {
  if (!config.autoDetect && config.autoConfigUrl.empty()) return config.manual;
  const auto now = SteadyClock::now();
  if (now >= limits.deadline || limits.cancel.Cancelled()) return config.manual;
  const AutoProxyQuery query{std::string(url), config.autoDetect, config.autoConfigUrl,
                             std::chrono::ceil<std::chrono::milliseconds>(limits.deadline - now)};

  // The system's lookup cannot be stopped from outside: a lookup that does
  // not answer in time is left to finish on its own thread.
  const auto pending = std::make_shared<PendingAnswer>();
  const ThreadStartResult started = StartThread([pending, lookup = std::move(lookup), query] {
    std::optional<ProxySettings> answer = lookup(query);
    {
      const std::lock_guard lock(pending->mutex);
      pending->answer = std::move(answer);
      pending->done = true;
    }
    pending->arrived.notify_all();
  });
  if (!started.Succeeded()) return config.manual;

  std::unique_lock lock(pending->mutex);
  while (!pending->done) {
    if (limits.cancel.Cancelled() || SteadyClock::now() >= limits.deadline) return config.manual;
    pending->arrived.wait_until(lock, std::min(limits.deadline, SteadyClock::now() + kCancelCheck));
  }
  return pending->answer ? *pending->answer : config.manual;
}

}  // namespace platform
