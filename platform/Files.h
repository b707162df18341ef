#pragma once
// Whole-file access for the program's small files (language file, profile
// files, template). Paths are wide; '\\' separates folders on both builds
// (the Linux side reads it as '/'), because the program builds its paths
// from formats such as "%s\\%s.ovpn".
#include <cstdint>
#include <string>

namespace platform {

// Reads the whole file into `bytes`. Gives false, with `bytes` empty, when
// the file cannot be opened or its length is 0 or above `maxLength`; a
// larger file is never read in part. The file is opened without sharing.
bool ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes);

// Whether anything (a file or a folder) exists under `path`; relative paths
// are taken against the current folder.
bool PathExists(const std::u16string& path);

}  // namespace platform
