#include "platform/Environment.h"

#include <windows.h>

#include "platform/win32/WideChars.h"

namespace platform {

const char16_t kPathListSeparator = u';';

std::optional<std::u16string> ReadEnvironmentVariable(const std::u16string& name) {
  std::u16string value(256, u'\0');
  for (;;) {
    // 0 means either "not set" or "set to nothing"; only the error code
    // tells them apart.
    SetLastError(ERROR_SUCCESS);
    const DWORD size = static_cast<DWORD>(value.size()) + 1;  // the string's own terminator counts
    const DWORD length = GetEnvironmentVariableW(win32::AsWide(name), win32::AsWide(value.data()), size);
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::u16string();
    }
    if (length < size) {
      value.resize(length);
      return value;
    }
    // Too small: `length` is the size needed, terminator included. Ask
    // again, as the value may have changed in between.
    value.resize(length);
  }
}

}  // namespace platform
