#pragma once
// What both builds' TcpStream do alike around a wait: how long the next
// one may last, and what its end means for the step that waited.
#include <algorithm>
#include <optional>

#include "platform/net/TcpStream.h"

namespace platform::tcp {

enum class Ready { Yes, TimedOut, Cancelled, Failed };

// The milliseconds the next wait may last, at most `cap`: until the
// deadline and never longer than the stall, rounded up so that a wait
// never ends just before its time. None once the deadline has passed.
inline std::optional<long long> NextWaitMs(const WaitLimits& limits, long long cap) {
  const auto now = SteadyClock::now();
  if (now >= limits.deadline) return std::nullopt;
  const auto left = std::min<SteadyClock::duration>(limits.deadline - now, limits.stall);
  return std::min<long long>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), cap);
}

// How long a connect may wait for its tries under way before it must
// start the next one (`nextStart`, if any) or give up: the milliseconds,
// and whether the limits end the wait (its end is a time-out then). None
// once the limits have run out.
struct AttemptWait {
  long long ms;
  bool limitsEnd;
};
inline std::optional<AttemptWait> NextAttemptWait(const WaitLimits& limits,
                                                  std::optional<SteadyClock::time_point> nextStart, long long cap) {
  const std::optional<long long> ms = NextWaitMs(limits, cap);
  if (!ms) return std::nullopt;
  if (!nextStart) return AttemptWait{*ms, true};
  const auto untilStart = std::chrono::ceil<std::chrono::milliseconds>(*nextStart - SteadyClock::now()).count();
  if (untilStart >= *ms) return AttemptWait{*ms, true};
  return AttemptWait{std::max<long long>(untilStart, 0), false};
}

// Waits until `signal` is raised, the limits run out, or their cancel
// signal is raised (which wins when both are).
[[nodiscard]] Ready WaitForSignal(const CancelSignal& signal, const WaitLimits& limits);

inline TcpOutcome OutcomeOf(Ready ready) {
  switch (ready) {
    case Ready::TimedOut:
      return TcpOutcome::TimedOut;
    case Ready::Cancelled:
      return TcpOutcome::Cancelled;
    default:
      return TcpOutcome::Broken;
  }
}

}  // namespace platform::tcp
