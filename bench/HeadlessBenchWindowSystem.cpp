#include "bench/BenchWindowSystems.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace orvex {

namespace {

platform::headless::HeadlessWindowSystem& Headless() {
  static platform::headless::HeadlessWindowSystem system;
  return system;
}

}  // namespace

BenchWindowSystem HeadlessBenchWindowSystem() {
  return {"headless", []() -> platform::ui::WindowSystem& { return Headless(); },
          [](std::chrono::milliseconds elapsed) { Headless().AdvanceClock(elapsed); }};
}

}  // namespace orvex
