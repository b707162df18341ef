/*
 * Turns each argv entry from UTF-8 into wide text, in order and with the program's own entry at
 * index 0 kept.
 */
#include "platform/ProgramArguments.h"

#include "platform/CodePage.h"

namespace platform {

std::vector<std::u16string> ProgramArguments(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8ToWide(argv[i]));
  return arguments;
}

}  // namespace platform
