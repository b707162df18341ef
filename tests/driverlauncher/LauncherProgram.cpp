#include "tests/driverlauncher/LauncherProgram.h"

#include "platform/ProgramFolder.h"

namespace orvex {

// CMake gives the program's place relative to the test program's folder.
std::filesystem::path LauncherProgram() {
  return (std::filesystem::path(platform::ProgramFolder()) / ORVEX_DRIVERLAUNCHER_FROM_TESTS).lexically_normal();
}

}  // namespace orvex
