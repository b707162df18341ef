#include "tests/support/ChildProcesses.h"

#include <thread>

bool WaitUntilNoChildProcessIsLeft(std::chrono::milliseconds patience) {
  // A child's end is seen by the thread that waited for it, which lets go
  // of it a moment later: look again until then.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (ChildProcessesLeft() != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
