#include "tests/support/ChildProcesses.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>

std::vector<std::string> ChildProcessesLeft() {
  const pid_t self = getpid();
  std::vector<std::string> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    try {
      stat.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      // The process ended between the listing and the read (the stream
      // reports the failed read so): it is not left.
      continue;
    }
    // pid (command) state ppid ...: the command may hold blanks and
    // parentheses, so the fields after it are found from its last ')'.
    const std::size_t commandBegin = stat.find('(');
    const std::size_t commandEnd = stat.rfind(')');
    if (commandBegin == std::string::npos || commandEnd == std::string::npos || commandEnd < commandBegin) continue;
    std::istringstream fields(stat.substr(commandEnd + 1));
    std::string state;
    pid_t parent = 0;
    if (fields >> state >> parent && parent == self)
      children.push_back(stat.substr(commandBegin + 1, commandEnd - commandBegin - 1));
  }
  return children;
}
