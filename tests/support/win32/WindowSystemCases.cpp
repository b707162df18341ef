#include "tests/support/WindowSystemCases.h"

#include "platform/ui/NativeWindowSystem.h"

std::vector<WindowSystemCase> WindowSystemCases() {
  return {{{"Headless"}, nullptr, nullptr},
          {{"Win32"}, &platform::ui::NativeWindowSystem, &platform::ui::NativeWindowInspection}};
}
