#include "platform/ConsoleMain.h"

#include <cwchar>

#include "platform/win32/WideChars.h"

// The runtime splits the wide command line by the system's usual rules
// (blanks separate, double quotes group and are removed) before wmain.
extern "C" int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::win32::FromWide(argv[i], std::wcslen(argv[i])));
  return ConsoleMain(arguments);
}
