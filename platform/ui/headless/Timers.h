#pragma once
// The timers of the in-memory windows, on a clock of their own that only a
// test moves (HeadlessWindowSystem::AdvanceClock), so that a test decides
// when a timer's event comes. Plain data: the window system's lock guards
// it.
#include <chrono>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui/Types.h"

namespace platform::headless {

class Timers {
 public:
  using Key = std::pair<ui::WindowHandle, ui::TimerId>;

  // Setting a timer that exists starts its interval again.
  void Set(ui::WindowHandle window, ui::TimerId id, std::chrono::milliseconds interval) {
    timers_[{window, id}] = Timer{interval, clock_ + interval};
  }
  void Kill(ui::WindowHandle window, ui::TimerId id) { timers_.erase({window, id}); }
  bool Contains(ui::WindowHandle window, ui::TimerId id) const { return timers_.contains({window, id}); }
  // A window's timers end with it.
  void EndWith(ui::WindowHandle window) {
    std::erase_if(timers_, [&](const auto& timer) { return timer.first.first == window; });
  }
  int Count() const { return static_cast<int>(timers_.size()); }

  // Moves the clock on by `elapsed` and gives the timers that came due,
  // each once however many intervals it missed; their next interval
  // starts now.
  std::vector<Key> Advance(std::chrono::milliseconds elapsed) {
    clock_ += elapsed;
    std::vector<Key> due;
    for (auto& [key, timer] : timers_) {
      if (timer.due > clock_) continue;
      timer.due = clock_ + timer.interval;
      due.push_back(key);
    }
    return due;
  }

 private:
  struct Timer {
    std::chrono::milliseconds interval;
    std::chrono::milliseconds due;
  };

  std::map<Key, Timer> timers_;
  std::chrono::milliseconds clock_{0};
};

}  // namespace platform::headless
