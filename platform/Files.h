#pragma once
// Whole-file access for the program's small files (language file, profile
// files, template). Paths are wide; '\\' separates folders on both builds
// (the Linux side reads it as '/'), because the program builds its paths
// from formats such as "%s\\%s.ovpn".
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/StepResult.h"
#include "platform/base/SystemError.h"

namespace platform {

// The step at which a read stopped.
enum class FileReadStep {
  Open,    // the name could not be opened (missing, no access)
  Type,    // the name holds no file on disk (a folder, a device, a pipe)
  Length,  // the file is empty or longer than the limit
  Read,    // reading failed part-way
};

using FileReadResult = StepResult<FileReadStep>;

// Reads the whole file into `bytes`. Fails, with `bytes` empty, when the
// file cannot be opened or read or its length is 0 or above `maxLength`; a
// larger file is never read in part. A file cut short while it is read
// gives what it still held. Others may read the file meanwhile, and rename
// or delete it (a replace by ReplaceWholeFile waits for the read only where
// Windows lacks the POSIX-semantics rename), but not write it: what is read
// is one version of the file.
FileReadResult ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes);

// Whether anything (a file or a folder) exists under `path`; relative paths
// are taken against the current folder.
bool PathExists(const std::u16string& path);

enum class FileAccess {
  FolderDefault,  // whoever the folder lets read its files
  OwnerOnly,      // the owner and administrators only: for files holding secrets
};

// The step at which a change of a file stopped.
enum class FileWriteStep {
  Secure,           // the owner-only permissions could not be made
  CreateTemporary,  // no new file could be made beside the old one
  Write,            // writing, flushing or closing the new file failed
  Replace,          // the new file could not take the old one's place
  Delete,           // the file could not be deleted
};

// Succeeded when the file holds the new bytes (or is gone, for a delete).
using FileWriteResult = StepResult<FileWriteStep>;

// Gives the file at `path` exactly `bytes`, all or nothing: the bytes go to a
// new file in the same folder, which is flushed and then renamed over the old
// one, so a full disk or a crash never leaves half a file. On failure the old
// file, if any, is as it was and no temporary file remains. The new file
// gets `access`; it does not inherit the old file's permissions.
//
// On Windows the rename has POSIX semantics where the system offers them
// (Windows 10 1607 and later, on NTFS): an old file that others hold open
// with delete sharing is replaced all the same, and they go on reading the
// old bytes. Elsewhere any holder of the old file keeps the rename waiting.
// A program that holds the old or the new file without delete sharing (a
// virus scanner, the search indexer, backup software) keeps it waiting
// everywhere: the rename is tried again for about a second while it fails
// with a sharing violation or access denied.
FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access);

// Deletes the file at `path`, also a read-only one. A file that is already
// absent, or a folder above it that is missing, counts as deleted; a
// failure (FileWriteStep::Delete) means it is still there, as it was. On
// Windows a file held open for a moment is waited for as in
// ReplaceWholeFile.
FileWriteResult DeleteFileIfPresent(const std::u16string& path);

}  // namespace platform
