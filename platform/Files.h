#pragma once
// Whole-file access for the program's small files (language file, profile
// files, template). Paths are wide; '\\' separates folders on both builds
// (the Linux side reads it as '/'), because the program builds its paths
// from formats such as "%s\\%s.ovpn".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SystemError.h"

namespace platform {

// Reads the whole file into `bytes`. Gives false, with `bytes` empty, when
// the file cannot be opened or its length is 0 or above `maxLength`; a
// larger file is never read in part. Others may read the file meanwhile,
// and rename or delete it (a replace by ReplaceWholeFile is never kept
// waiting), but not write it: what is read is one version of the file.
bool ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes);

// Whether anything (a file or a folder) exists under `path`; relative paths
// are taken against the current folder.
bool PathExists(const std::u16string& path);

enum class FileAccess {
  FolderDefault,  // whoever the folder lets read its files
  OwnerOnly,      // the owner and administrators only: for files holding secrets
};

// The step at which a replace stopped.
enum class FileWriteStep {
  Secure,           // the owner-only permissions could not be made
  CreateTemporary,  // no new file could be made beside the old one
  Write,            // writing, flushing or closing the new file failed
  Replace,          // the new file could not take the old one's place
};

struct FileWriteResult {
  // Empty when the file holds the new bytes; else the step that failed,
  // with the system's error code for it.
  std::optional<FileWriteStep> failedStep;
  SystemErrorCode error = 0;

  bool Succeeded() const { return !failedStep; }
};

// Gives the file at `path` exactly `bytes`, all or nothing: the bytes go to a
// new file in the same folder, which is flushed and then renamed over the old
// one, so a full disk or a crash never leaves half a file. On failure the old
// file, if any, is as it was and no temporary file remains. The new file
// gets `access`; it does not inherit the old file's permissions.
//
// On Windows, another program (a virus scanner, the search indexer, backup
// software) may hold the old or the new file open for a moment without
// letting it be renamed: the rename is tried again for about a second
// while it fails with a sharing violation or access denied.
[[nodiscard]] FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access);

// Deletes the file at `path`. A file that is already absent counts as
// deleted; false means it is still there.
bool DeleteFileIfPresent(const std::u16string& path);

}  // namespace platform
