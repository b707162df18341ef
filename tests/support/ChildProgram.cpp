/*
 * Joins the running program's folder, the name and ORVEX_EXECUTABLE_SUFFIX into a path.
 */
#include "tests/support/ChildProgram.h"

#include "platform/ProgramFolder.h"

std::filesystem::path SiblingProgram(std::string_view name) {
  return std::filesystem::path(platform::ProgramFolder()) / (std::string(name) + ORVEX_EXECUTABLE_SUFFIX);
}
