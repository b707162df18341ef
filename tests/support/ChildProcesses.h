#pragma once
// The processes that this test program started and that are still there:
// running, or (on Linux) ended and never waited for.
#include <chrono>
#include <cstddef>

// Throws when the system does not tell.
std::size_t ChildProcessesLeft();

// Waits up to `patience` for the last of them to go; true once none is left.
bool WaitUntilNoChildProcessIsLeft(std::chrono::milliseconds patience);
