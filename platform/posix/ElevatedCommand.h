#pragma once
#include <string>
#include <vector>

namespace platform::posix {

// The command that runs `program` with `arguments` as root through pkexec,
// in `folder`. pkexec starts what it runs in root's home folder, so a fixed
// /bin/sh step changes to `folder` first and then replaces itself with the
// program. Every value travels as an argument of its own and is never read
// as shell text.
std::vector<std::string> ElevatedCommand(const std::string& folder, const std::string& program,
                                         const std::vector<std::string>& arguments);

}  // namespace platform::posix
