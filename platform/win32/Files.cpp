#include "platform/Files.h"

#include <windows.h>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {

bool ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes) {
  bytes.clear();
  win32::UniqueHandle file(CreateFileW(win32::AsWide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > maxLength) return false;

  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) || got == 0)
      break;
    done += got;
  }
  bytes.resize(done);
  return !bytes.empty();
}

}  // namespace platform

namespace platform {

bool PathExists(const std::u16string& path) {
  return GetFileAttributesW(win32::AsWide(path)) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform
