/*
 * Hands out one in-memory window system per process, made on the first call and open to
 * kShowRunningNotice from other processes.
 */
#include "tests/app/ProbeWindowSystem.h"

#include "connection/WindowNotices.h"
#include "platform/headless/HeadlessWindowSystem.h"

platform::ui::WindowSystem& ProbeWindowSystem() {
  static platform::headless::HeadlessWindowSystem windows;
  windows.AcceptPostsFromOtherProcesses({kShowRunningNotice});
  return windows;
}
