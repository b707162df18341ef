#pragma once
// The changes of Files.h (replace, delete) with the steps a test chooses
// given: the pauses between tries, and the rename that replaces a file
// other programs hold open.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace platform::win32 {

// A program that opens a file without delete sharing (a virus scanner on a
// new file, the search indexer, backup software) keeps it from being
// renamed over, renamed or deleted for as long as it holds it: usually a
// few milliseconds. About a second of pauses, short ones first.
inline constexpr std::uint32_t kHeldOpenPauses[] = {10, 20, 40, 80, 150, 200, 250, 250};

// Runs `attempt` (0 on success, else the system error code) again after
// each pause of kHeldOpenPauses while it fails with a sharing violation or
// access denied. Gives the last attempt's code.
std::uint32_t RetryWhileHeldOpen(const std::function<std::uint32_t()>& attempt,
                                 const std::function<void(std::uint32_t milliseconds)>& pause);

// Renames the open file `file` (opened with DELETE access) to `target`,
// replacing what is there with POSIX semantics: also while others hold the
// old file open with delete sharing (they go on reading the old file).
// Windows 10 1607 and later, on volumes that offer it. 0 or the system
// error code.
std::uint32_t RenameOverWithPosixSemantics(HANDLE file, const std::u16string& target);

// True when RenameOverWithPosixSemantics failed with `error` because this
// system or volume does not offer that rename (an older Windows, FAT, a
// network share), not because the rename itself failed.
bool PosixRenameRefused(std::uint32_t error);

struct FileChangeSteps {
  std::function<void(std::uint32_t milliseconds)> pause;
  // RenameOverWithPosixSemantics, or what a test puts in its place.
  std::function<std::uint32_t(HANDLE file, const std::u16string& target)> renameOpenFile;
};

// ReplaceWholeFile and DeleteFileIfPresent, with their steps given.
FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access,
                                 const FileChangeSteps& steps);
FileWriteResult DeleteFileIfPresent(const std::u16string& path,
                                    const std::function<void(std::uint32_t milliseconds)>& pause);

}  // namespace platform::win32
