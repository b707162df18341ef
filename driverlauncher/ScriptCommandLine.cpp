#include "driverlauncher/ScriptCommandLine.h"

namespace orvex::driverlauncher {
namespace {

constexpr std::u16string_view kInterpreterSyntax = u"&|<>^%!()\"\r\n";

}  // namespace

// The arguments {"a b", "c"} give "driver.bat a b".
std::u16string ScriptCommandLine(const std::vector<std::u16string>& arguments) {
  std::u16string line(kScriptName);
  if (!arguments.empty() && !arguments.front().empty()) {
    line += u' ';
    line += arguments.front();
  }
  return line;
}

bool IsSafeScriptArgument(const std::vector<std::u16string>& arguments) {
  return arguments.empty() || arguments.front().find_first_of(kInterpreterSyntax) == std::u16string::npos;
}

}  // namespace orvex::driverlauncher
