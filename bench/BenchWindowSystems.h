#pragma once
// The window systems a benchmark of the dialogs can run on in this build.
#include <chrono>
#include <vector>

#include "platform/ui/WindowSystem.h"

namespace orvex {

struct BenchWindowSystem {
  const char* name;
  platform::ui::WindowSystem& (*system)();
  // Moves the clock of the window system's timers on by the time given; null
  // when its timers run on the real clock by themselves.
  void (*advanceClock)(std::chrono::milliseconds elapsed);
};

std::vector<BenchWindowSystem> BenchWindowSystems();

// The in-memory window system, on every build.
BenchWindowSystem HeadlessBenchWindowSystem();

}  // namespace orvex
