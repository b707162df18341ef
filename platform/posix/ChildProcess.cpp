#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/posix/CommandLine.h"
#include "platform/posix/NativePath.h"
#include "platform/posix/PipeNative.h"
#include "platform/posix/UniqueFd.h"
#include "platform/posix/Utf8.h"

extern char** environ;

// The process handle of Windows is a pidfd here: it can be waited on with a
// time-out and, unlike a bare process id, never names another process.
// Letting go of the child reaps it when it has ended; a child still running
// then is left to run (as closing a Windows process handle does) and is
// reaped by the system when this process ends.

namespace platform {
namespace {

class SpawnActions {
 public:
  SpawnActions() { error_ = posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() {
    if (error_ == 0) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  // Each step keeps the first failure.
  void ChangeFolder(const std::string& folder) {
    if (error_ == 0) error_ = posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
  }
  void NoInput() {
    if (error_ == 0) error_ = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  void Install(int fd, int standardFd) {
    if (error_ == 0) error_ = posix_spawn_file_actions_adddup2(&actions_, fd, standardFd);
  }
  int Error() const { return error_; }
  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  int error_ = 0;
};

int FdOf(const PipeEnd::Native* end) { return end ? end->fd.Get() : -1; }

}  // namespace

struct ChildProcess::Native {
  pid_t pid = 0;
  posix::UniqueFd pidfd;
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() { Close(); }

bool ChildProcess::Start(std::u16string& commandLine, const std::u16string& folder, const PipeEnd& output,
                         const PipeEnd& error) {
  const std::vector<std::u16string> words = posix::SplitCommandLine(commandLine);
  std::vector<std::string> arguments;
  arguments.push_back(posix::NativePath(words.front()));
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(posix::WideToUtf8(words[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Everything that can run out of memory comes before the spawn: once the
  // child runs, it must be owned here.
  auto started = std::make_unique<Native>();
  SpawnActions actions;
  actions.ChangeFolder(posix::NativePath(folder));
  actions.NoInput();
  actions.Install(FdOf(output.native_.get()), STDOUT_FILENO);
  actions.Install(FdOf(error.native_.get()), STDERR_FILENO);
  pid_t pid = 0;
  int failure = actions.Error();
  if (failure == 0) failure = posix_spawn(&pid, argv.front(), actions.Get(), nullptr, argv.data(), environ);
  if (failure != 0) {
    errno = failure;
    return false;
  }

  posix::UniqueFd pidfd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  if (!pidfd) {
    failure = errno;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    errno = failure;
    return false;
  }
  started->pid = pid;
  started->pidfd = std::move(pidfd);
  native_ = std::move(started);
  return true;
}

bool ChildProcess::IsStarted() const { return native_ != nullptr; }

bool ChildProcess::WaitForExit(std::uint32_t milliseconds) {
  if (!native_) return true;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int timeout = -1;
    if (milliseconds != kWaitForever) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd ended{native_->pidfd.Get(), POLLIN, 0};
    const int ready = poll(&ended, 1, timeout);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

void ChildProcess::Close() {
  if (!native_) return;
  // Until this reaping the process id cannot be given to another process.
  waitpid(native_->pid, nullptr, WNOHANG);
  native_.reset();
}

}  // namespace platform
