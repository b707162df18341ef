/*
 * Lets a process that already runs as root go on; otherwise it starts the same executable again
 * through pkexec, in the same folder, and waits for it to end. The caller then gets false whatever
 * came of that, as neither a failed start nor the exit status is passed on.
 */
#include "platform/Elevation.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/posix/ElevatedCommand.h"
#include "platform/posix/Utf8.h"

extern char** environ;

namespace platform {
namespace {

std::string ReadLink(const char* link) {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink(link, path.data(), path.size());
  // A result that fills the whole buffer may have been cut short, so it counts as a failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string CurrentFolder() {
  std::string folder(PATH_MAX, '\0');
  if (getcwd(folder.data(), folder.size()) == nullptr) return {};
  folder.resize(folder.find('\0'));
  return folder;
}

void RunAgainThroughPkexec(const std::vector<std::u16string>& arguments) {
  const std::string program = ReadLink("/proc/self/exe");
  const std::string folder = CurrentFolder();
  if (program.empty() || folder.empty()) return;

  std::vector<std::string> narrowArguments;
  for (const std::u16string& argument : arguments) narrowArguments.push_back(posix::WideToUtf8(argument));
  std::vector<std::string> command = posix::ElevatedCommand(folder, program, narrowArguments);
  // These pointers lead into the strings of command, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  // pkexec is looked up in PATH with this user's rights only; what it then
  // runs as root is fixed above.
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
  int status = 0;
  // A signal can interrupt the wait, which then starts again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool EnsureElevated(const std::vector<std::u16string>& arguments) {
  if (geteuid() == 0) return true;
  RunAgainThroughPkexec(arguments);
  return false;
}

}  // namespace platform
