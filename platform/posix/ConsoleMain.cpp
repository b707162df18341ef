#include "platform/ConsoleMain.h"

#include "platform/CodePage.h"

// The shell has already split the command line; arguments arrive as UTF-8.
int main(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::Utf8ToWide(argv[i]));
  return ConsoleMain(arguments);
}
