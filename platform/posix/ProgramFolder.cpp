#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <string>

#include "platform/CodePage.h"

namespace platform {

std::u16string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  path.resize(path.find_last_of('/'));
  return Utf8ToWide(path);
}

}  // namespace platform
