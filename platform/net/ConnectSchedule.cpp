#include "platform/net/ConnectSchedule.h"

#include <algorithm>

namespace platform::tcp {

std::vector<std::size_t> InterleaveFamilies(const std::vector<int>& families) {
  const std::size_t wanted = std::min(families.size(), kMaxAttempts);
  std::vector<std::size_t> order;
  std::vector<bool> taken(families.size(), false);
  const auto firstUntaken = [&](auto&& fits) {
    for (std::size_t i = 0; i < families.size(); ++i) {
      if (!taken[i] && fits(families[i])) return i;
    }
    return families.size();
  };
  while (order.size() < wanted) {
    std::size_t pick = families.size();
    if (!order.empty()) {
      const int last = families[order.back()];
      pick = firstUntaken([last](int family) { return family != last; });
    }
    if (pick == families.size()) pick = firstUntaken([](int) { return true; });
    taken[pick] = true;
    order.push_back(pick);
  }
  return order;
}

AttemptSchedule::AttemptSchedule(std::size_t count, SteadyClock::duration delay)
    : count_(count), delay_(delay), failed_(count, false) {}

std::optional<std::size_t> AttemptSchedule::Due(SteadyClock::time_point now) {
  if (next_ == count_ || (underWay_ != 0 && now < nextAt_)) return std::nullopt;
  ++underWay_;
  nextAt_ = now + delay_;
  return next_++;
}

void AttemptSchedule::Failed(std::size_t attempt) {
  if (attempt >= next_ || failed_[attempt]) return;
  failed_[attempt] = true;
  --underWay_;
}

std::optional<SteadyClock::time_point> AttemptSchedule::NextStart() const {
  if (next_ == count_) return std::nullopt;
  return nextAt_;
}

}  // namespace platform::tcp
