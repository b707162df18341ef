#pragma once
// A child process started from a Windows-style command line, its output on
// pipe ends of ours.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Pipe.h"
#include "platform/Wait.h"

namespace platform {

class ChildProcess {
 public:
  ChildProcess();
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program that the first token of `commandLine` names (quoted
  // when it holds blanks), with the whole command line as its arguments,
  // `folder` as its current folder, the program's own environment, no
  // standard input, `output` and `error` as standard output and standard
  // error, and its window hidden. May modify `commandLine`. False, with the
  // system error code as last error, when it cannot be started (for a
  // missing program file: kErrorFileNotFound).
  bool Start(std::u16string& commandLine, const std::u16string& folder, const PipeEnd& output, const PipeEnd& error);

  bool IsStarted() const;
  // True when the child has ended or ends within `milliseconds` (or was
  // never started).
  bool WaitForExit(std::uint32_t milliseconds);
  // Lets go of the child (it is not stopped).
  void Close();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace platform
