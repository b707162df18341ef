#pragma once
// The freedesktop folders that stand in for the shell's special folders.
#include <optional>
#include <string>

namespace platform::posix {

// $XDG_DATA_HOME/applications, with ~/.local/share for an unset or
// relative XDG_DATA_HOME: where menu entries of the user live.
std::optional<std::string> XdgApplicationsFolder();
// The XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), else ~/Desktop.
std::optional<std::string> XdgDesktopFolder();

}  // namespace platform::posix
