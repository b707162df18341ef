#include "platform/Files.h"

#include <windows.h>

#include "platform/TempSibling.h"
#include "platform/win32/OwnerOnlySecurity.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Creates a new temporary file beside `target`; only a name clash makes it
// try another name.
win32::UniqueHandle CreateTempSibling(const std::u16string& target, SECURITY_ATTRIBUTES* security,
                                      std::u16string& tempPath) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = TempSiblingPath(target);
    win32::UniqueHandle file(CreateFileW(win32::AsWide(tempPath), GENERIC_WRITE, 0, security, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return win32::UniqueHandle();
}

}  // namespace

bool ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes) {
  bytes.clear();
  // Only a file on disk is read: a folder or a device under the name is
  // passed over before it is opened, and a handle that is not a disk file (a
  // link to a pipe or a device) is let go without a read that could wait.
  const DWORD attributes = GetFileAttributesW(win32::AsWide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    return false;
  win32::UniqueHandle file(CreateFileW(win32::AsWide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || GetFileType(file.Get()) != FILE_TYPE_DISK) return false;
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

bool ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access) {
  win32::OwnerOnlySecurity ownerOnly;
  SECURITY_ATTRIBUTES* security = nullptr;
  if (access == FileAccess::OwnerOnly) {
    security = ownerOnly.Attributes();
    if (!security) return false;  // never fall back to the folder's wider permissions
  }
  std::u16string tempPath;
  win32::UniqueHandle temp = CreateTempSibling(path, security, tempPath);
  if (!temp) return false;
  const bool written = WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get());
  const bool closed = CloseHandle(temp.Release());
  // The renamed file keeps the security it was created with.
  if (written && closed &&
      MoveFileExW(win32::AsWide(tempPath), win32::AsWide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(win32::AsWide(tempPath));
  return false;
}

bool DeleteFileIfPresent(const std::u16string& path) {
  if (DeleteFileW(win32::AsWide(path))) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace platform

namespace platform {

bool PathExists(const std::u16string& path) {
  return GetFileAttributesW(win32::AsWide(path)) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform
