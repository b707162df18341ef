#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/posix/CommandLine.h"
#include "platform/posix/Errno.h"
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
//
// As on Windows, where the children run in a job that ends them with the
// program, a child must not outlive this program: it asks the system for
// SIGKILL when its parent ends. The system sends it when the thread that
// started the child ends, so children are started on threads that live as
// long as the children they start (the window's thread, a test's main
// thread). And as on Windows, the child inherits nothing but its standard
// input, output and error.

namespace platform {
namespace {

int FdOf(const PipeEnd::Native* end) { return end ? end->fd.Get() : -1; }

// Ends a child that could not become the program, with the failing step's
// errno written to `report`.
[[noreturn]] void ReportAndExit(int report) {
  const int code = errno;
  (void)!write(report, &code, sizeof code);
  _exit(127);
}

// What the child does between fork and exec: only calls that are safe
// after a fork in a program with threads. `report` closes at the exec.
[[noreturn]] void BecomeTheChild(pid_t parent, const char* folder, int output, int error, char* const* argv,
                                 int report) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the request was made.
  if (getppid() != parent) _exit(128 + SIGKILL);
  if (chdir(folder) != 0) ReportAndExit(report);
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0) ReportAndExit(report);
  // dup2 onto the same number would leave close-on-exec set.
  for (const auto& [fd, standard] : {std::pair{output, STDOUT_FILENO}, std::pair{error, STDERR_FILENO}}) {
    if (fd == standard ? fcntl(fd, F_SETFD, 0) != 0 : dup2(fd, standard) < 0) ReportAndExit(report);
  }
  // Everything else closes at the exec (an old kernel without this leaves
  // the descriptors as they were opened: ours are close-on-exec).
  close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
  execve(argv[0], argv, environ);
  ReportAndExit(report);
}

}  // namespace

struct ChildProcess::Native {
  pid_t pid = 0;
  posix::UniqueFd pidfd;
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() { Close(); }

ChildStartResult ChildProcess::Start(std::u16string& commandLine, const std::u16string& folder, const PipeEnd& output,
                                     const PipeEnd& error) {
  const std::vector<std::u16string> words = posix::SplitCommandLine(commandLine);
  std::vector<std::string> arguments;
  arguments.push_back(posix::NativePath(words.front()));
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(posix::WideToUtf8(words[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string nativeFolder = posix::NativePath(folder);

  // Everything that can run out of memory comes before the fork: once the
  // child runs, it must be owned here.
  auto started = std::make_unique<Native>();
  int reportFds[2];
  if (pipe2(reportFds, O_CLOEXEC) != 0) return ChildStartResult::Failure(ChildStartStep::Prepare, posix::Errno());
  posix::UniqueFd reportRead(reportFds[0]), reportWrite(reportFds[1]);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return ChildStartResult::Failure(ChildStartStep::Launch, posix::Errno());
  if (pid == 0)
    BecomeTheChild(parent, nativeFolder.c_str(), FdOf(output.native_.get()), FdOf(error.native_.get()), argv.data(),
                   reportWrite.Get());
  reportWrite = posix::UniqueFd();
  // Nothing comes when the exec succeeded: the report pipe closed with it.
  int failure = 0;
  ssize_t got;
  while ((got = read(reportRead.Get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  if (got > 0) {
    waitpid(pid, nullptr, 0);
    return ChildStartResult::Failure(ChildStartStep::Launch, static_cast<SystemErrorCode>(failure));
  }

  posix::UniqueFd pidfd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  if (!pidfd) {
    const SystemErrorCode error = posix::Errno();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ChildStartResult::Failure(ChildStartStep::Hold, error);
  }
  started->pid = pid;
  started->pidfd = std::move(pidfd);
  native_ = std::move(started);
  return ChildStartResult::Success();
}

bool ChildProcess::IsStarted() const { return native_ != nullptr; }

// The parent-death signal binds every child.
ChildPlacement ChildProcess::Placement() const { return {}; }

std::uint32_t ChildProcess::Id() const { return native_ ? static_cast<std::uint32_t>(native_->pid) : 0; }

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
