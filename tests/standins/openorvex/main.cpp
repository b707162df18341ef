// openorvex for Linux: stands in for the OpenVPN executable that the program
// starts. It takes the program's command line (--service EVENT 0 --config
// FILE), runs Debian's openvpn with every argument except --service and its
// two values, in the same working folder and with the same standard output
// and error, so openvpn's output reaches the program unchanged. When the
// exit event EVENT is set it stops openvpn (SIGTERM), and it ends with
// openvpn's exit code (128 + the signal when openvpn was killed).
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/CodePage.h"
#include "platform/NamedEvent.h"

namespace {

constexpr const char* kOpenVpn = "/usr/sbin/openvpn";

struct Arguments {
  std::string exitEvent;
  std::vector<std::string> forOpenVpn;
};

Arguments ReadArguments(int argc, char** argv) {
  Arguments arguments;
  arguments.forOpenVpn.push_back(kOpenVpn);
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--service" && i + 1 < argc) {
      arguments.exitEvent = argv[i + 1];
      i += 2;  // the event name and the digit after it
      continue;
    }
    arguments.forOpenVpn.push_back(argv[i]);
  }
  return arguments;
}

// openvpn dies with this adapter, so nothing outlives the runner's child.
pid_t StartOpenVpn(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(128 + SIGTERM);
  execv(kOpenVpn, argv.data());
  std::fprintf(stderr, "openorvex: cannot run %s: %s\n", kOpenVpn, std::strerror(errno));
  _exit(127);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments = ReadArguments(argc, argv);
  // Opened before openvpn starts, so that a set event is never missed.
  std::optional<platform::NamedEvent> exitEvent;
  if (!arguments.exitEvent.empty()) exitEvent.emplace(platform::Utf8ToWide(arguments.exitEvent));

  const pid_t openvpn = StartOpenVpn(arguments.forOpenVpn);
  if (openvpn < 0) {
    std::perror("openorvex: fork");
    return 1;
  }
  // A pidfd names this openvpn only, even after it has ended and been reaped.
  const int process = static_cast<int>(syscall(SYS_pidfd_open, openvpn, 0));
  if (process < 0) {
    std::perror("openorvex: pidfd_open");
    kill(openvpn, SIGTERM);
  } else if (exitEvent) {
    std::thread([&exitEvent, process] {
      exitEvent->Wait(platform::kWaitForever);
      syscall(SYS_pidfd_send_signal, process, SIGTERM, nullptr, 0);
    }).detach();
  }

  int status = 0;
  while (waitpid(openvpn, &status, 0) < 0 && errno == EINTR) {
  }
  // The watcher may still wait on the event: end without destroying it.
  std::_Exit(ExitCodeOf(status));
}
