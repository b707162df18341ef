#include "tests/app/ProbeWindowSystem.h"

#include "connection/WindowNotices.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace orvex {

platform::ui::WindowSystem& ProbeWindowSystem() {
  static platform::headless::HeadlessWindowSystem windows;
  windows.AcceptPostsFromOtherProcesses({kShowRunningNotice});
  return windows;
}

}  // namespace orvex
