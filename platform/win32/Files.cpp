#include "platform/Files.h"

#include <windows.h>

#include "platform/TempSibling.h"
#include "platform/win32/FileReplace.h"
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
    win32::UniqueHandle file(
        CreateFileW(win32::AsWide(tempPath), GENERIC_WRITE, 0, security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return win32::UniqueHandle();
}

}  // namespace

FileReadResult ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes) {
  bytes.clear();
  // Only a file on disk is read: a folder or a device under the name is
  // passed over before it is opened, and a handle that is not a disk file (a
  // link to a pipe or a device) is let go without a read that could wait.
  const DWORD attributes = GetFileAttributesW(win32::AsWide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileReadResult::Failure(FileReadStep::Open, GetLastError());
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
    return FileReadResult::Failure(FileReadStep::Type, 0);
  // Read and delete sharing: a reader never keeps another program, or a
  // replace of this file, from its work. No write sharing: nobody may
  // change the file in place while it is read.
  win32::UniqueHandle file(CreateFileW(win32::AsWide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return FileReadResult::Failure(FileReadStep::Open, GetLastError());
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return FileReadResult::Failure(FileReadStep::Type, 0);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return FileReadResult::Failure(FileReadStep::Length, GetLastError());
  if (size.QuadPart <= 0 || size.QuadPart > maxLength) return FileReadResult::Failure(FileReadStep::Length, 0);

  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr)) {
      const DWORD error = GetLastError();
      bytes.clear();
      return FileReadResult::Failure(FileReadStep::Read, error);
    }
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes.empty() ? FileReadResult::Failure(FileReadStep::Length, 0) : FileReadResult::Success();
}

FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access) {
  return win32::ReplaceWholeFile(path, bytes, access, [](std::uint32_t milliseconds) { Sleep(milliseconds); });
}

namespace win32 {

FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access,
                                 const std::function<void(std::uint32_t)>& pause) {
  win32::OwnerOnlySecurity ownerOnly;
  SECURITY_ATTRIBUTES* security = nullptr;
  if (access == FileAccess::OwnerOnly) {
    security = ownerOnly.Attributes();
    // Never fall back to the folder's wider permissions.
    if (!security) return {FileWriteStep::Secure, GetLastError()};
  }
  std::u16string tempPath;
  win32::UniqueHandle temp = CreateTempSibling(path, security, tempPath);
  if (!temp) return {FileWriteStep::CreateTemporary, GetLastError()};
  const bool written = WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get());
  DWORD error = written ? ERROR_SUCCESS : GetLastError();
  if (!CloseHandle(temp.Release()) && error == ERROR_SUCCESS) error = GetLastError();
  FileWriteResult result;
  if (error != ERROR_SUCCESS) {
    result = {FileWriteStep::Write, error};
  } else {
    // The renamed file keeps the security it was created with.
    error = RetryWhileHeldOpen(
        [&] {
          return MoveFileExW(win32::AsWide(tempPath), win32::AsWide(path),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                     ? ERROR_SUCCESS
                     : GetLastError();
        },
        pause);
    if (error == ERROR_SUCCESS) return result;
    result = {FileWriteStep::Replace, error};
  }
  // The program that held the old file may hold the new one too.
  (void)RetryWhileHeldOpen([&] { return DeleteFileW(win32::AsWide(tempPath)) ? ERROR_SUCCESS : GetLastError(); },
                           pause);
  return result;
}

std::uint32_t RetryWhileHeldOpen(const std::function<std::uint32_t()>& attempt,
                                 const std::function<void(std::uint32_t)>& pause) {
  std::uint32_t error = attempt();
  for (const std::uint32_t milliseconds : kHeldOpenPauses) {
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) break;
    pause(milliseconds);
    error = attempt();
  }
  return error;
}

}  // namespace win32

FileWriteResult DeleteFileIfPresent(const std::u16string& path) {
  if (DeleteFileW(win32::AsWide(path))) return FileWriteResult::Success();
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileWriteResult::Success();
  return FileWriteResult::Failure(FileWriteStep::Delete, error);
}

}  // namespace platform

namespace platform {

bool PathExists(const std::u16string& path) {
  return GetFileAttributesW(win32::AsWide(path)) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform
