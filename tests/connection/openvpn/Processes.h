#pragma once
// Helper processes of the end-to-end tests (Linux): started without a
// shell, known and stopped by their process id.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/UniqueFd.h"

namespace orvex {

// Starts `arguments` (the program first, found on PATH) in `folder` with
// standard output and error on `outputFd` (close-on-exec elsewhere), no
// standard input, no signal blocked. Gives the process id, or -1.
pid_t StartProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder, int outputFd);

// Runs `arguments` in `folder` to its end, its output into `logFile`.
// True when it exits with code 0.
bool RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const std::filesystem::path& logFile);

// Sends `signal` to the process and reaps it.
void StopProcess(pid_t pid, int signal);

// A socket of `type` (SOCK_DGRAM, SOCK_STREAM) bound to 127.0.0.1:`port`
// (0: any free port); empty when the port is taken.
platform::posix::UniqueFd BoundLoopbackSocket(int type, int port);

// A port on 127.0.0.1 that is free for both UDP and TCP right now.
int FreeLoopbackPort();

}  // namespace orvex
