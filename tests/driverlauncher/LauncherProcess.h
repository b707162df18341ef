#pragma once
// The built driverlauncher program, run for real by a test.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/driverlauncher/LauncherProgram.h"

namespace orvex {

// Whether the program can run here without asking anyone for rights (on
// Linux only root runs it without pkexec).
bool LauncherRunsUnattended();

// Runs the program (this build's, or a copy of it) with `folder` as its
// current folder and each of `arguments` as one argument, and waits up to
// `limit` for it to end. Gives its exit code, or nothing when it could not
// start or did not end in time.
std::optional<int> RunLauncher(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                               std::chrono::milliseconds limit,
                               const std::filesystem::path& program = LauncherProgram());

// Writes driver.bat into `folder`, in the language of the interpreter that
// runs it: it writes its first two arguments as "[first][second]" to
// args.txt (complete when it appears), waits until a file named release
// exists, then writes done.txt.
void WriteDriverScript(const std::filesystem::path& folder);

// Writes driver.bat into `folder`: each run appends "[first argument]" as one
// line to runs.txt in that folder and ends at once.
void WriteRecordingScript(const std::filesystem::path& folder);

}  // namespace orvex
