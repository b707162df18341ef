#include "bench/BenchWindowSystems.h"

#include "platform/ui/NativeWindowSystem.h"

namespace orvex {

std::vector<BenchWindowSystem> BenchWindowSystems() {
  return {HeadlessBenchWindowSystem(), {"win32", &platform::ui::NativeWindowSystem, nullptr}};
}

}  // namespace orvex
