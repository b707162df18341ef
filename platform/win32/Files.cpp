#include "platform/Files.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/TempSibling.h"
#include "platform/win32/FileChanges.h"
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

// Creates a new temporary file beside `target`, open for the rename that
// puts it in place; only a name clash makes it try another name.
win32::UniqueHandle CreateTempSibling(const std::u16string& target, SECURITY_ATTRIBUTES* security,
                                      std::u16string& tempPath) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = TempSiblingPath(target);
    win32::UniqueHandle file(CreateFileW(win32::AsWide(tempPath), GENERIC_WRITE | DELETE, 0, security, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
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
  return win32::ReplaceWholeFile(
      path, bytes, access,
      {[](std::uint32_t milliseconds) { Sleep(milliseconds); }, win32::RenameOverWithPosixSemantics});
}

FileWriteResult DeleteFileIfPresent(const std::u16string& path) {
  return win32::DeleteFileIfPresent(path, [](std::uint32_t milliseconds) { Sleep(milliseconds); });
}

namespace win32 {

namespace {

// What FILE_RENAME_INFO is for FileRenameInfoEx: its first member holds
// flags. mingw's headers give the class, the flags and that member only to
// programs built for Windows 10 1607 and later; this program also runs on
// older systems, which refuse the class.
struct RenameInfoEx {
  DWORD Flags;
  HANDLE RootDirectory;
  DWORD FileNameLength;
  WCHAR FileName[1];
};
static_assert(offsetof(RenameInfoEx, RootDirectory) == offsetof(FILE_RENAME_INFO, RootDirectory) &&
              offsetof(RenameInfoEx, FileNameLength) == offsetof(FILE_RENAME_INFO, FileNameLength) &&
              offsetof(RenameInfoEx, FileName) == offsetof(FILE_RENAME_INFO, FileName));
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

std::uint32_t RenameOver(const std::u16string& from, const std::u16string& to) {
  return MoveFileExW(win32::AsWide(from), win32::AsWide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? ERROR_SUCCESS
             : GetLastError();
}

}  // namespace

std::uint32_t RenameOverWithPosixSemantics(HANDLE file, const std::u16string& target) {
  const std::size_t nameBytes = target.size() * sizeof(char16_t);
  // Zeroed, so the name ends in a NUL; whole words, for the record's alignment.
  std::vector<std::uint64_t> buffer((sizeof(RenameInfoEx) + nameBytes + sizeof(std::uint64_t) - 1) /
                                    sizeof(std::uint64_t));
  auto* info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->Flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, target.data(), nameBytes);
  return SetFileInformationByHandle(file, kFileRenameInfoEx, info, static_cast<DWORD>(sizeof(RenameInfoEx) + nameBytes))
             ? ERROR_SUCCESS
             : GetLastError();
}

bool PosixRenameRefused(std::uint32_t error) {
  // An unknown information class (before Windows 10 1607), and file
  // systems that do not take it (FAT, some network shares).
  return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access,
                                 const FileChangeSteps& steps) {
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
  FileWriteResult result;
  if (!written) {
    result = {FileWriteStep::Write, GetLastError()};
  } else {
    // The renamed file keeps the security it was created with. A rename
    // with POSIX semantics replaces the old file also while a reader holds
    // it with delete sharing; a holder without delete sharing still keeps
    // it for a moment.
    const std::uint32_t error = RetryWhileHeldOpen([&] { return steps.renameOpenFile(temp.Get(), path); }, steps.pause);
    if (error == ERROR_SUCCESS) return result;
    result = {FileWriteStep::Replace, error};
  }
  if (written && PosixRenameRefused(result.error)) {
    // Where Windows has no such rename, the rename by name, which an open
    // old file keeps waiting, whatever its holder shares. It needs the new
    // file closed.
    if (!CloseHandle(temp.Release())) {
      result = {FileWriteStep::Write, GetLastError()};
    } else {
      const std::uint32_t error = RetryWhileHeldOpen([&] { return RenameOver(tempPath, path); }, steps.pause);
      if (error == ERROR_SUCCESS) return FileWriteResult::Success();
      result = {FileWriteStep::Replace, error};
    }
  }
  temp.Reset();
  // The program that held the old file may hold the new one too.
  (void)RetryWhileHeldOpen([&] { return DeleteFileW(win32::AsWide(tempPath)) ? ERROR_SUCCESS : GetLastError(); },
                           steps.pause);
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

FileWriteResult DeleteFileIfPresent(const std::u16string& path, const std::function<void(std::uint32_t)>& pause) {
  const DWORD attributes = GetFileAttributesW(win32::AsWide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileWriteResult::Success();
  }
  const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  // A read-only file (one copied from a ZIP archive or a CD, say) cannot be
  // deleted until it is made writable; it is made read-only again when it
  // still cannot be deleted.
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) && !folder;
  if (readOnly && !SetFileAttributesW(win32::AsWide(path), attributes & ~FILE_ATTRIBUTE_READONLY))
    return FileWriteResult::Failure(FileWriteStep::Delete, GetLastError());
  const auto attempt = [&] { return DeleteFileW(win32::AsWide(path)) ? ERROR_SUCCESS : GetLastError(); };
  // A folder in the file's place is no file held for a moment.
  const std::uint32_t error = folder ? attempt() : RetryWhileHeldOpen(attempt, pause);
  if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
    return FileWriteResult::Success();
  if (readOnly) (void)SetFileAttributesW(win32::AsWide(path), attributes);
  return FileWriteResult::Failure(FileWriteStep::Delete, error);
}

}  // namespace win32

}  // namespace platform

namespace platform {

bool PathExists(const std::u16string& path) {
  return GetFileAttributesW(win32::AsWide(path)) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform
