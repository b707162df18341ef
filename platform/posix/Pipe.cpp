#include "platform/Pipe.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/Errno.h"
#include "platform/posix/PipeNative.h"

// Every pipe descriptor is close-on-exec: a child gets the write end only as
// the standard output and error that its start-up installs, so a child that
// another thread starts meanwhile cannot keep this pipe open.

namespace platform {

PipeEnd::PipeEnd() = default;
PipeEnd::~PipeEnd() = default;
PipeEnd::PipeEnd(PipeEnd&&) noexcept = default;
PipeEnd& PipeEnd::operator=(PipeEnd&&) noexcept = default;

bool PipeEnd::IsOpen() const { return native_ && native_->fd; }

void PipeEnd::Close() { native_.reset(); }

std::size_t PipeEnd::Read(char* buffer, std::size_t capacity) {
  if (!IsOpen()) return 0;
  for (;;) {
    const ssize_t got = read(native_->fd.Get(), buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

std::size_t PipeEnd::Available() const {
  int available = 0;
  if (!IsOpen() || ioctl(native_->fd.Get(), FIONREAD, &available) != 0 || available < 0) return 0;
  return static_cast<std::size_t>(available);
}

PipeResult CreateOutputPipe(PipeEnd& readEnd, PipeEnd& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return PipeResult::Failure(PipeStep::Create, posix::Errno());
  // Both owned before anything can run out of memory.
  posix::UniqueFd reading(fds[0]), writing(fds[1]);
  readEnd.native_ = std::make_unique<PipeEnd::Native>(PipeEnd::Native{std::move(reading)});
  writeEnd.native_ = std::make_unique<PipeEnd::Native>(PipeEnd::Native{std::move(writing)});
  return PipeResult::Success();
}

PipeResult DuplicatePipeEnd(const PipeEnd& end, PipeEnd& duplicate) {
  if (!end.IsOpen()) return PipeResult::Failure(PipeStep::Duplicate, EBADF);
  posix::UniqueFd copy(fcntl(end.native_->fd.Get(), F_DUPFD_CLOEXEC, 0));
  if (!copy) return PipeResult::Failure(PipeStep::Duplicate, posix::Errno());
  duplicate.native_ = std::make_unique<PipeEnd::Native>(PipeEnd::Native{std::move(copy)});
  return PipeResult::Success();
}

}  // namespace platform
