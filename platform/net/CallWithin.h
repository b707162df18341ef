#pragma once
// A blocking call that cannot be interrupted (the system's resolver, its
// proxy lookup), waited for within a request's limits. The call runs on a
// thread of its own that owns what it needs; when the wait ends first, the
// thread is left to finish alone and what it returns is thrown away.
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/CancelSignal.h"
#include "platform/Thread.h"
#include "platform/net/TcpWait.h"

namespace platform::tcp {

// Ready::Yes with what `call` returned in `answer` (a value-initialised
// Answer when it could not allocate what it needed); TimedOut once the
// limits' deadline has passed, Cancelled when their signal was raised
// first; Failed when no thread could be started.
template <typename Answer, typename Call>
[[nodiscard]] Ready CallWithin(Call call, const WaitLimits& limits, Answer& answer) {
  // Shared by the waiting caller and the call's thread; the last of the
  // two to let go frees it.
  struct Shared {
    std::mutex mutex;
    std::optional<Answer> answer;
    CancelSignal returned;
  };
  std::shared_ptr<Shared> shared;
  try {
    shared = std::make_shared<Shared>();
  } catch (const std::system_error&) {
    return Ready::Failed;
  }
  const ThreadStartResult started = StartThread([shared, call = std::move(call)]() mutable {
    Answer found{};
    try {
      found = call();
    } catch (const std::bad_alloc&) {
      // Nobody may be waiting any more: what could not be had is no answer.
    }
    {
      const std::lock_guard lock(shared->mutex);
      shared->answer = std::move(found);
    }
    shared->returned.Cancel();
  });
  if (!started.Succeeded()) return Ready::Failed;
  Ready ready;
  // A wait may end a little before its time; only the deadline ends it.
  while ((ready = WaitForSignal(shared->returned, limits)) == Ready::TimedOut && SteadyClock::now() < limits.deadline) {
  }
  if (ready != Ready::Yes) return ready;
  const std::lock_guard lock(shared->mutex);
  answer = std::move(*shared->answer);
  return Ready::Yes;
}

}  // namespace platform::tcp
