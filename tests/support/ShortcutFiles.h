#pragma once
// Tests of the connection shortcuts: the special folders pointed at scratch
// places, and a shortcut file read back field by field.
//
// Linux: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a fresh folder
// for the object's life. Windows (under wine): the test prefix and HOME are
// scratch already, so the folders stay where the prefix has them; tests use
// names of their own there.
#include <memory>
#include <optional>
#include <string>

#include "platform/Shortcuts.h"

struct ShortcutFields {
  std::u16string target;
  std::u16string arguments;
  std::u16string workingFolder;
  std::u16string iconFile;
  int iconIndex = -1;
  std::u16string description;
};

// The shortcut file at `path`, or nothing when it cannot be read as one.
std::optional<ShortcutFields> ReadShortcut(const std::u16string& path);

// The running program's full path, found without the code under test.
std::u16string RunningProgramPath();

class ScratchSpecialFolders {
 public:
  ScratchSpecialFolders();
  ~ScratchSpecialFolders();
  ScratchSpecialFolders(const ScratchSpecialFolders&) = delete;
  ScratchSpecialFolders& operator=(const ScratchSpecialFolders&) = delete;

  // Where the folder lies, found without the code under test.
  std::u16string Expected(platform::SpecialFolder folder) const;
  // The file name a shortcut named `stem` has on this platform.
  static std::u16string FileName(const std::u16string& stem);

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};
