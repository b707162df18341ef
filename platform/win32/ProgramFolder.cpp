#include "platform/ProgramFolder.h"

#include <windows.h>

#include "platform/win32/WideChars.h"

namespace platform {

std::u16string ProgramFolder() {
  // Start at the classic 260 characters and grow, so a program installed
  // under a long path still finds its own folder.
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, win32::AsWide(path.data()), size);
    if (length == 0) return {};
    if (length < size) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto separator = path.find_last_of(u"\\/");
  return separator == std::u16string::npos ? std::u16string() : path.substr(0, separator);
}

}  // namespace platform
