#include "platform/ArgumentText.h"

#include <windows.h>

#include "platform/win32/WideChars.h"

namespace platform {

std::u16string ArgumentText(int, char**) {
  const wchar_t* at = GetCommandLineW();
  // The program's name: up to the closing quote when it starts with one,
  // else up to the first blank or control character.
  if (*at == L'"') {
    ++at;
    while (*at && *at != L'"') ++at;
    if (*at == L'"') ++at;
  } else {
    while (*at > L' ') ++at;
  }
  while (*at && *at <= L' ') ++at;
  return win32::FromWide(at, wcslen(at));
}

}  // namespace platform
