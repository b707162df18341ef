#pragma once
// Starting a script in the system's command interpreter.
#include <string>

namespace platform {

enum class StartResult {
  Started,
  NotFound,  // the system reports the script as not found
  Failed,    // it exists but could not be started
};

// Starts the script at `path` (relative paths against the current folder)
// in the system's command interpreter, in this program's console, with this
// program's environment, current folder and inheritable handles, and
// returns at once without waiting for it.
//
// Windows: a process is created from `path` with `commandLine` as its whole
// command line; the system hands a .bat file to cmd.exe, which reads that
// command line.
// Linux: /bin/sh runs the script; the words of `commandLine` after the
// first (separated by blanks) become the script's arguments, passed as they
// are, never parsed by the shell. Only a readable regular file can start.
StartResult StartScript(const std::u16string& path, const std::u16string& commandLine);

}  // namespace platform
