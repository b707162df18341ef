#pragma once
// Anonymous pipes that carry a child's output to this process.
#include <cstddef>
#include <memory>

#include "platform/base/StepResult.h"

namespace platform {

// The step at which making a pipe end stopped.
enum class PipeStep {
  Create,     // the pipe could not be made (or its read end kept from children)
  Duplicate,  // the second handle could not be made
};

using PipeResult = StepResult<PipeStep>;

// One end of a pipe, owned: closed by Close or at destruction, exactly once.
class PipeEnd {
 public:
  PipeEnd();
  ~PipeEnd();
  PipeEnd(PipeEnd&&) noexcept;
  PipeEnd& operator=(PipeEnd&&) noexcept;

  bool IsOpen() const;
  void Close();
  // Reads what is there, up to `capacity` bytes, waiting until something
  // is. 0 at the end of the output (every write end closed) or on failure.
  std::size_t Read(char* buffer, std::size_t capacity);
  // How many bytes a Read would give now without waiting: what the pipe
  // holds. 0 when it holds nothing, or on failure.
  std::size_t Available() const;

  struct Native;

 private:
  friend class ChildProcess;
  friend PipeResult CreateOutputPipe(PipeEnd&, PipeEnd&);
  friend PipeResult DuplicatePipeEnd(const PipeEnd&, PipeEnd&);

  std::unique_ptr<Native> native_;
};

// A new pipe: the read end stays in this process (a child never inherits
// it); the write end can be handed to a child as its output. On failure
// (PipeStep::Create) both ends are left as they were.
PipeResult CreateOutputPipe(PipeEnd& readEnd, PipeEnd& writeEnd);

// A second handle to `end`, as inheritable as the first. A closed `end`
// fails (PipeStep::Duplicate) with the system's code for an invalid handle.
PipeResult DuplicatePipeEnd(const PipeEnd& end, PipeEnd& duplicate);

}  // namespace platform
