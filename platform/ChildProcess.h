#pragma once
// A child process started from a Windows-style command line, its output on
// pipe ends of ours.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Pipe.h"
#include "platform/base/StepResult.h"
#include "platform/base/Wait.h"

namespace platform {

// The step at which starting a child stopped.
enum class ChildStartStep {
  // What the start needs could not be made (Windows: the children's job or
  // the list of inherited handles; Linux: the pipe that reports a failed
  // exec).
  Prepare,
  // The program could not be started in the folder (a missing program file:
  // kErrorFileNotFound).
  Launch,
  // The started child could not be bound to end with this program (Windows:
  // its job; Linux: its process handle): it was ended.
  Hold,
};

using ChildStartResult = StepResult<ChildStartStep>;

// How a started child is bound to end with this program.
enum class ChildHold {
  // It ends when this program ends, however it ends (Windows: it runs in
  // the job of this program's children; Linux: the parent-death signal).
  EndsWithProgram,
  // Windows: this program runs in a job that refused the children's job;
  // the child broke away from that job and runs in the children's job, so
  // it still ends with this program.
  BrokeAwayFromProgramsJob,
  // Windows: the same, in a job that allows no breaking away: the child
  // runs outside the children's job and does not end with this program by
  // itself, only when it is told to (its exit event).
  OutsideChildrenJob,
};

struct ChildPlacement {
  ChildHold hold = ChildHold::EndsWithProgram;
  // The system's code for the refusal of the children's job; 0 when none.
  SystemErrorCode refusal = 0;
};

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
  // error, and no console window (Windows: no console at all). May modify
  // `commandLine`. On failure no child runs.
  //
  // The child inherits nothing of this program but `output` and `error`,
  // and it ends when this program ends, however it ends (on Linux: when
  // the calling thread ends, so call from a thread that outlives the
  // child), unless Placement says otherwise.
  ChildStartResult Start(std::u16string& commandLine, const std::u16string& folder, const PipeEnd& output,
                         const PipeEnd& error);

  bool IsStarted() const;
  // How the started child is bound to end with this program.
  ChildPlacement Placement() const;
  // The system's id of the started child (0 when none was started).
  std::uint32_t Id() const;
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
