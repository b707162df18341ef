#pragma once
// The processes that this test program started and that are still there:
// running, or (on Linux) ended and never waited for.
#include <chrono>
#include <string>
#include <vector>

// Their executables' file names (on Linux cut to the system's 15
// characters). Throws when the system does not tell.
std::vector<std::string> ChildProcessesLeft();

// Waits up to `patience` until none of them runs `executable` (a file
// name); true once none does. Other children (wine starts its desktop
// process from the first program that opens a window) do not count.
bool WaitUntilNoChildProcessIsLeft(const std::string& executable, std::chrono::milliseconds patience);
