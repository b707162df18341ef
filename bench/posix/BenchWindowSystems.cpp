#include "bench/BenchWindowSystems.h"

#include "platform/headless/HeadlessWindowSystem.h"

namespace {

platform::ui::WindowSystem& Headless() {
  static platform::headless::HeadlessWindowSystem system;
  return system;
}

}  // namespace

std::vector<BenchWindowSystem> BenchWindowSystems() { return {{"headless", &Headless, kLongSessions}}; }
