#include "platform/ProgramFolder.h"

#include <windows.h>

#include "platform/win32/WideChars.h"

namespace platform {

namespace {

std::u16string ProgramPath() {
  // Start at the classic 260 characters and grow, so a program installed
  // under a long path still finds its own folder.
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, win32::AsWide(path.data()), size);
    if (length == 0) return {};
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::u16string ProgramFolder() {
  const std::u16string path = ProgramPath();
  const auto separator = path.find_last_of(u"\\/");
  return separator == std::u16string::npos ? std::u16string() : path.substr(0, separator);
}

std::u16string ProgramName() {
  const std::u16string path = ProgramPath();
  const std::u16string file = path.substr(path.find_last_of(u"\\/") + 1);
  return file.substr(0, file.find_last_of(u'.'));
}

}  // namespace platform
