#pragma once
// The platform's real window system (Windows only): what the program
// installs with UseWindowSystem at start-up. Tests use the in-memory one.
#include "platform/ui/WindowSystem.h"

namespace platform::ui {

WindowSystem& NativeWindowSystem();

}  // namespace platform::ui
