#include "driverlauncher/DriverLauncher.h"

#include "driverlauncher/ScriptCommandLine.h"

namespace orvex::driverlauncher {

int RunDriverLauncher(const std::vector<std::u16string>& arguments, const SearchPath& searchPath, ScriptHost& host) {
  if (IsSafeScriptArgument(arguments)) StartScriptFromSearch(host, searchPath, ScriptCommandLine(arguments));
  return 0;
}

}  // namespace orvex::driverlauncher
