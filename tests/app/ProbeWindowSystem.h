#pragma once
#include "platform/ui/WindowSystem.h"

namespace orvex {

// The window system OrvexGUI has on this build: the real one on Windows;
// on Linux the in-memory one, taking the show-running notice from other processes.
platform::ui::WindowSystem& ProbeWindowSystem();

}  // namespace orvex
