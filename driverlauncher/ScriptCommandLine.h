#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvex::driverlauncher {

// The script the launcher runs: the file it looks for, and the first word
// of the script's command line wherever the file was found.
inline constexpr std::u16string_view kScriptName = u"driver.bat";

// The script's command line: the script's name, then one blank and the
// launcher's first argument exactly as it arrived. Nothing is quoted or
// escaped, so an argument that held a blank reaches the script as two
// words. With no argument, or an empty one, it is the script's name alone;
// further arguments are ignored. `arguments` excludes the program's name.
std::u16string ScriptCommandLine(const std::vector<std::u16string>& arguments);

// Whether the first argument can go into that command line. The command
// interpreter reads the line, so a character it treats as syntax (command
// separators, redirections, escapes, variable expansion, grouping, quotes,
// line breaks) would let the argument run other commands, with
// administrator rights. Blanks are plain separators and stay allowed.
bool IsSafeScriptArgument(const std::vector<std::u16string>& arguments);

}  // namespace orvex::driverlauncher
