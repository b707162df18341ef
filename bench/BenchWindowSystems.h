#pragma once
// The window systems a benchmark of the dialogs can run on in this build.
#include <vector>

#include "platform/ui/WindowSystem.h"

struct BenchWindowSystem {
  const char* name;
  platform::ui::WindowSystem& (*system)();
  // The session lengths (lines) measured by default.
  std::vector<long> sessions;
};

// A long session's log for the window systems that stay fast with it.
inline const std::vector<long> kLongSessions{50'000, 100'000, 200'000};

std::vector<BenchWindowSystem> BenchWindowSystems();
