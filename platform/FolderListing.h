#pragma once
// The entries of a folder whose names match a pattern, as the system's file
// finder gives them: "C:\\folder\\*.ovpn" is a folder, a separator ('\\'
// on both builds; '/' too on Linux) and a name pattern in which '*' stands
// for any run of characters and '?' for one. Names match without regard to
// case, as on Windows. Files and folders alike are listed, in the order the
// system keeps them (Windows: FindFirstFileW/FindNextFileW; Linux: the
// directory's order).
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
  std::u16string name;
  // The name without its last extension (FileTitle.h).
  std::u16string title;
};

// Nothing when the folder cannot be read or nothing matches.
[[nodiscard]] std::vector<FolderEntry> ListFolder(const std::u16string& pattern);

}  // namespace platform
