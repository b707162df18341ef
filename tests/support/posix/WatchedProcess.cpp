#include "tests/support/WatchedProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/UniqueFd.h"

// A pidfd: unlike the bare id it never names another process, and it
// becomes readable when the process ends, whoever its parent is.
struct WatchedProcess::Native {
  platform::posix::UniqueFd pidfd;
};

WatchedProcess::WatchedProcess(std::uint32_t id)
    : native_(std::make_unique<Native>(
          platform::posix::UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(id), 0))))) {}

WatchedProcess::~WatchedProcess() = default;

bool WatchedProcess::Held() const { return static_cast<bool>(native_->pidfd); }

bool WatchedProcess::WaitForEnd(std::chrono::milliseconds patience) {
  if (!Held()) return false;
  pollfd ended{native_->pidfd.Get(), POLLIN, 0};
  int ready;
  while ((ready = poll(&ended, 1, static_cast<int>(patience.count()))) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

void WatchedProcess::EndByForce() {
  if (Held()) syscall(SYS_pidfd_send_signal, native_->pidfd.Get(), SIGKILL, nullptr, 0);
}
