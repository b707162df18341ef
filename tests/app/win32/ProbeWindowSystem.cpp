#include "tests/app/ProbeWindowSystem.h"

#include "platform/ui/NativeWindowSystem.h"

namespace orvex {

platform::ui::WindowSystem& ProbeWindowSystem() { return platform::ui::NativeWindowSystem(); }

}  // namespace orvex
