#pragma once
// Whole-file access for the program's small files (language file, profile
// files, template). Paths are wide; '\\' separates folders on both builds
// (the Linux side reads it as '/'), because the program builds its paths
// from formats such as "%s\\%s.ovpn".
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads the whole file into `bytes`. Gives false, with `bytes` empty, when
// the file cannot be opened or its length is 0 or above `maxLength`; a
// larger file is never read in part. The file is opened without sharing.
bool ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes);

enum class FileAccess {
  FolderDefault,  // whoever the folder lets read its files
  OwnerOnly,      // the owner and administrators only: for files holding secrets
};

// Gives the file at `path` exactly `bytes`, all or nothing: the bytes go to a
// new file in the same folder, which is flushed and then renamed over the old
// one, so a full disk or a crash never leaves half a file. On false the old
// file, if any, is as it was and no temporary file remains. The new file
// gets `access`; it does not inherit the old file's permissions.
bool ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access);

// Deletes the file at `path`. A file that is already absent counts as
// deleted; false means it is still there.
bool DeleteFileIfPresent(const std::u16string& path);

}  // namespace platform
