#include "platform/posix/ElevatedCommand.h"

namespace platform::posix {

std::vector<std::string> ElevatedCommand(const std::string& folder, const std::string& program,
                                         const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"pkexec", "/bin/sh", "-c",   "cd \"$1\" || exit; shift; exec \"$@\"",
                                      "sh",     folder,    program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace platform::posix
