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
