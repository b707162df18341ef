/*
 * Lists the in-memory window system and the real Win32 one.
 */
#include "tests/support/WindowSystemCases.h"

#include "platform/ui/NativeWindowSystem.h"

std::vector<WindowSystemCase> WindowSystemCases() {
  return {{{"Headless"}, nullptr}, {{"Win32"}, &platform::ui::NativeWindowSystem}};
}
