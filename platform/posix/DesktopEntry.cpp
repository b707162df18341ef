#include "platform/posix/DesktopEntry.h"

namespace platform::posix {

std::string EscapeDesktopValue(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

std::string DesktopEntryText(const DesktopEntry& entry) {
  std::string exec = QuoteExecArgument(entry.program);
  if (!entry.arguments.empty()) exec += " " + QuoteExecArgument(entry.arguments);
  std::string text = "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopValue(entry.name) + "\n";
  if (!entry.comment.empty()) text += "Comment=" + EscapeDesktopValue(entry.comment) + "\n";
  return text + "Exec=" + EscapeDesktopValue(exec) +
         "\n"
         "Path=" +
         EscapeDesktopValue(entry.folder) +
         "\n"
         "Icon=" +
         EscapeDesktopValue(entry.program) +
         "\n"
         "Terminal=false\n";
}

}  // namespace platform::posix
