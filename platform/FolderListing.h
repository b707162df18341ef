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

#include "platform/base/StepResult.h"

namespace platform {

struct FolderEntry {
  std::u16string name;
  // The name without its last extension (FileTitle.h).
  std::u16string title;
};

// The step at which a listing stopped.
enum class FolderListStep {
  Open,  // the folder could not be opened (other than for being missing)
  Read,  // reading the folder's entries failed part-way
};

struct [[nodiscard]] FolderListing : StepResult<FolderListStep> {
  // The matching entries; after a failure while reading, those found
  // before it.
  std::vector<FolderEntry> entries;
};

// A folder that does not exist, or in which nothing matches, gives no
// entries and no failure.
FolderListing ListFolder(const std::u16string& pattern);

}  // namespace platform
