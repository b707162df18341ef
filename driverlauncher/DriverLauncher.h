#pragma once
#include <string>
#include <vector>

#include "driverlauncher/ScriptSearch.h"

namespace orvex::driverlauncher {

// The launcher's whole run once it has administrator rights: builds the
// script's command line from `arguments` (those after the program's name),
// refuses an argument the command interpreter would read as syntax, then
// finds and starts the script. Prints nothing and gives the exit code,
// which is 0 on every path: started, refused, not found, not startable.
int RunDriverLauncher(const std::vector<std::u16string>& arguments, const SearchPath& searchPath, ScriptHost& host);

}  // namespace orvex::driverlauncher
