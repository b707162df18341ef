#pragma once
#include <string>
#include <vector>

namespace platform {

// This program's command-line arguments as wide text, the program itself
// first. `argc` and `argv` are main's; Windows reads its own wide command
// line instead, so no character is lost to the ANSI code page.
std::vector<std::u16string> ProgramArguments(int argc, char** argv);

}  // namespace platform
