#include "tests/connection/openvpn/Processes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/UniqueFd.h"

extern char** environ;

namespace orvex {

pid_t StartProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder, int outputFd) {
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  // argv points into these copies, so they must stay alive and unchanged until posix_spawnp
  // returns.
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The duplicates lose close-on-exec, so the child keeps its output while outputFd itself may
  // carry the flag.
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  // The child starts with no signal blocked, whatever the caller blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int failure = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failure == 0 ? pid : -1;
}

bool RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const std::filesystem::path& logFile) {
  platform::posix::UniqueFd log(open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  const pid_t pid = StartProcess(arguments, folder, log.Get());
  int status = 0;
  // The pid test comes first because waitpid(-1) would wait for any child. A child ended by a
  // signal counts as a failure.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StopProcess(pid_t pid, int signal) {
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
}

platform::posix::UniqueFd BoundLoopbackSocket(int type, int port) {
  platform::posix::UniqueFd socketFd(socket(AF_INET, type | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(socketFd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) socketFd.Reset();
  return socketFd;
}

namespace {

int PortOf(int socketFd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

}  // namespace

int FreeLoopbackPort() {
  for (;;) {
    const platform::posix::UniqueFd udp = BoundLoopbackSocket(SOCK_DGRAM, 0);
    if (!udp) return -1;
    const int port = PortOf(udp.Get());
    if (BoundLoopbackSocket(SOCK_STREAM, port)) return port;
  }
}

}  // namespace orvex
