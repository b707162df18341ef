#include "platform/SystemErrorText.h"

#include <windows.h>

#include "platform/win32/WideChars.h"

namespace platform {

std::u16string SystemErrorText(SystemErrorCode code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || !text) return {};
  std::u16string result = win32::FromWide(text, length);
  LocalFree(text);
  return result;
}

}  // namespace platform
