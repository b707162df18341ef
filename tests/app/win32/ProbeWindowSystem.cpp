/*
 * Hands out the platform's native window system as it is.
 */
#include "tests/app/ProbeWindowSystem.h"

#include "platform/ui/NativeWindowSystem.h"

platform::ui::WindowSystem& ProbeWindowSystem() { return platform::ui::NativeWindowSystem(); }
