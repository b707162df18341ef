#pragma once
// Anonymous pipes that carry a child's output to this process.
#include <cstddef>
#include <memory>

namespace platform {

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

  struct Native;

 private:
  friend class ChildProcess;
  friend bool CreateOutputPipe(PipeEnd&, PipeEnd&);
  friend bool DuplicatePipeEnd(const PipeEnd&, PipeEnd&);

  std::unique_ptr<Native> native_;
};

// A new pipe: the read end stays in this process (a child never inherits
// it); the write end can be handed to a child as its output. False with the
// system error code as last error.
bool CreateOutputPipe(PipeEnd& readEnd, PipeEnd& writeEnd);

// A second handle to `end`, as inheritable as the first. False with the
// system error code as last error.
bool DuplicatePipeEnd(const PipeEnd& end, PipeEnd& duplicate);

}  // namespace platform
