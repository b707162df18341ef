#include "tests/app/ProbeProcess.h"

namespace orvex {

// Windows hands a program its command line as one text: the argument text
// follows the quoted program name and one blank, exactly as given.
std::u16string ProbeCommandLine(const std::u16string& program, const std::u16string& argumentText) {
  return u"\"" + program + u"\" " + argumentText;
}

}  // namespace orvex
