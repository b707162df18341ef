#include "tests/driverlauncher/LauncherProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/posix/UniqueFd.h"
#include "tests/driverlauncher/LauncherProgram.h"

namespace orvex {

bool LauncherRunsUnattended() { return geteuid() == 0; }

std::optional<int> RunLauncher(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                               std::chrono::milliseconds limit, const std::filesystem::path& launcher) {
  std::string program = launcher.string();
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into `words`, which must not change until execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string currentFolder = folder.string();

  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // The folder changes first, so a relative launcher path would be resolved from there.
    if (chdir(currentFolder.c_str()) == 0) execv(argv[0], argv.data());
    _exit(127);
  }
  // Debian 12's <sys/pidfd.h> lacks C linkage for C++; call the kernel directly.
  platform::posix::UniqueFd exited(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
  // A process descriptor becomes readable when its process ends.
  pollfd wait{exited.Get(), POLLIN, 0};
  if (!exited || poll(&wait, 1, static_cast<int>(limit.count())) != 1) kill(child, SIGKILL);
  int status = 0;
  // Also reaps a killed child, so none stays behind as a zombie.
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

void WriteDriverScript(const std::filesystem::path& folder) {
  std::ofstream(folder / "driver.bat", std::ios::binary) << "printf '[%s][%s]\\n' \"$1\" \"$2\" > args.tmp\n"
                                                            "mv args.tmp args.txt\n"
                                                            "while [ ! -e release ]; do sleep 0.01; done\n"
                                                            "echo done > done.txt\n";
}

void WriteRecordingScript(const std::filesystem::path& folder) {
  std::ofstream(folder / "driver.bat", std::ios::binary)
      << "printf '[%s]\\n' \"$1\" >> \"$(dirname \"$0\")/runs.txt\"\n";
}

}  // namespace orvex
