/*
 * Reads the running program's path from /proc/self/exe and cuts it into its folder and its name
 * without the ending.
 */
#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <string>

#include "platform/CodePage.h"

namespace platform {

namespace {

std::string ProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long target short without an error, so a result that fills all 4096 bytes may
  // be incomplete and counts as none.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

std::u16string ProgramFolder() {
  std::string path = ProgramPath();
  if (path.empty()) return {};
  path.resize(path.find_last_of('/'));
  return Utf8ToWide(path);
}

std::u16string ProgramName() {
  const std::string path = ProgramPath();
  const std::string file = path.substr(path.find_last_of('/') + 1);
  // Only the last ending goes: "tool.1.bin" gives "tool.1", and a name without a dot stays whole.
  return Utf8ToWide(file.substr(0, file.find_last_of('.')));
}

}  // namespace platform
