#include "tests/app/ProbeWindowSystem.h"

#include "connection/WindowMessages.h"
#include "platform/headless/HeadlessWindowSystem.h"

platform::ui::WindowSystem& ProbeWindowSystem() {
  static platform::headless::HeadlessWindowSystem windows;
  windows.AcceptPostsFromOtherProcesses({WM_SHOW_RUNNING});
  return windows;
}
