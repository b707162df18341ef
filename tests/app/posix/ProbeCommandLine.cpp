#include "tests/app/ProbeProcess.h"

namespace orvex {

// The argument text of a Linux program is its arguments joined by blanks:
// one quoted argument carries the whole text, blanks included.
std::u16string ProbeCommandLine(const std::u16string& program, const std::u16string& argumentText) {
  std::u16string command = u"\"" + program + u"\"";
  if (!argumentText.empty()) command += u" \"" + argumentText + u"\"";
  return command;
}

}  // namespace orvex
