#include "tests/support/ChildProcesses.h"

#include <algorithm>
#include <thread>

bool WaitUntilNoChildProcessIsLeft(const std::string& executable, std::chrono::milliseconds patience) {
  // A child's end is seen by the thread that waited for it, which lets go
  // of it a moment later: look again until then.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const std::vector<std::string> children = ChildProcessesLeft();
    if (std::find(children.begin(), children.end(), executable) == children.end()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
