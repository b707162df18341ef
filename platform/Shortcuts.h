#pragma once
// Shortcuts that start the running program with given arguments, placed in
// one of the user's special folders.
//
// Windows: shell links (.lnk) written through COM; the calling thread needs
// OLE (OleSession). Target and icon are the program file, the working
// folder is the program's folder.
//
// Linux: freedesktop desktop entries stand in for shell links, with the
// same name, target, arguments, folder and description. Programs is
// $XDG_DATA_HOME/applications (default ~/.local/share/applications), the
// desktop is the XDG desktop folder of user-dirs.dirs (default ~/Desktop);
// a relative link path reads '\\' as '/' and a final ".lnk" as ".desktop".
#include <optional>
#include <string>

#include "platform/base/StepResult.h"

namespace platform {

// The shell's numbers for the two folders.
enum class SpecialFolder : int {
  Desktop = 0x0000,   // the user's desktop
  Programs = 0x0002,  // the user's start-menu programs folder
};

// The folder's file-system path, without a trailing separator; nothing when
// the system cannot name it.
[[nodiscard]] std::optional<std::u16string> GetSpecialFolderPath(SpecialFolder folder);

// Where the shortcut `relativeLinkPath` (which begins with a separator) of
// `folder` lies on this platform; nothing when the folder has no path.
[[nodiscard]] std::optional<std::u16string> ShortcutPath(SpecialFolder folder, const std::u16string& relativeLinkPath);

// The step at which a shortcut's creation or deletion stopped. The code of
// a step of the shell's COM objects (Windows) is their HRESULT.
enum class ShortcutStep {
  Program,       // the running program's path could not be found
  Folder,        // the special folder has no path
  Link,          // the link could not be made or given its properties
  CreateFolder,  // the link's folder could not be created
  Save,          // the link could not be written
  Delete,        // the link could not be deleted, or a folder above it is missing
};

using ShortcutResult = StepResult<ShortcutStep>;

// Writes a shortcut to the running program, replacing one of the same name.
// Empty `arguments` or `description` leave that property unset. The link's
// folder is created if it is missing, one level only: a missing folder
// above it fails. Nothing is written unless every step succeeded.
ShortcutResult CreateShortcut(const std::u16string& arguments, SpecialFolder folder,
                              const std::u16string& relativeLinkPath, const std::u16string& description);

// Deletes the shortcut; succeeds when it is gone afterwards. A missing
// shortcut counts as deleted, a missing folder above it does not.
ShortcutResult DeleteShortcut(SpecialFolder folder, const std::u16string& relativeLinkPath);

}  // namespace platform
