#include "bench/BenchWindowSystems.h"

#include "platform/headless/HeadlessWindowSystem.h"
#include "platform/ui/NativeWindowSystem.h"

namespace {

platform::ui::WindowSystem& Headless() {
  static platform::headless::HeadlessWindowSystem system;
  return system;
}

}  // namespace

std::vector<BenchWindowSystem> BenchWindowSystems() {
  // wine's edit control takes longer for each append the more text it
  // holds: a 200,000-line session would take hours there.
  return {{"headless", &Headless, kLongSessions}, {"win32", &platform::ui::NativeWindowSystem, {1'000, 2'000, 4'000}}};
}
