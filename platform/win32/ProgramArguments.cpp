/*
 * Splits the process's own wide command line, ignoring the parameters; the program name stays
 * first. A failed split gives an empty list.
 */
#include "platform/ProgramArguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/WideChars.h"

namespace platform {

std::vector<std::u16string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::u16string> arguments;
  for (int i = 0; words && i < count; ++i) arguments.push_back(win32::FromWide(words[i], wcslen(words[i])));
  LocalFree(words);
  return arguments;
}

}  // namespace platform
