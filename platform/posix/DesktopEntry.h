#pragma once
// The text of a freedesktop desktop entry that starts a program, written
// by the Desktop Entry rules: values escaped (\\, \n, \r, \t), every Exec
// argument in double quotes with ", `, $ and \ escaped inside them, and
// '%' doubled so that nothing reads as a field code. All texts are UTF-8.
#include <string>
#include <string_view>

namespace platform::posix {

struct DesktopEntry {
  std::string name;       // what menus and the desktop show
  std::string comment;    // the description; empty: no Comment line
  std::string program;    // the Exec program and the Icon
  std::string arguments;  // one Exec argument; empty: none
  std::string folder;     // Path: the working folder
};

std::string DesktopEntryText(const DesktopEntry& entry);

// A value of type string as the rules escape it.
std::string EscapeDesktopValue(std::string_view value);
// One Exec argument, quoted and escaped (before the value escaping).
std::string QuoteExecArgument(std::string_view argument);

}  // namespace platform::posix
