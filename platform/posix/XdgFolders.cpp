#include "platform/posix/XdgFolders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace platform::posix {
namespace {

std::optional<std::string> Home() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return std::nullopt;
  return std::string(home);
}

// An XDG base folder: the variable when it holds an absolute path (the XDG
// base-directory rules say to ignore relative ones), else the default under
// HOME.
std::optional<std::string> BaseFolder(const char* variable, std::string_view homeRelative) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return std::string(value);
  const auto home = Home();
  if (!home) return std::nullopt;
  return *home + "/" + std::string(homeRelative);
}

// The value of XDG_DESKTOP_DIR in a user-dirs.dirs file: a line
// XDG_DESKTOP_DIR="$HOME/path" or XDG_DESKTOP_DIR="/absolute/path".
std::optional<std::string> DesktopFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::optional<std::string> found;
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kKey)) continue;
    const auto end = line.find('"', kKey.size());
    if (end == std::string::npos) continue;
    std::string value = line.substr(kKey.size(), end - kKey.size());
    if (value.starts_with("$HOME/"))
      value = home + value.substr(5);
    else if (value == "$HOME")
      value = home;
    // Later lines win, as when the shell sources the file.
    if (value.starts_with('/')) found = value;
  }
  return found;
}

}  // namespace

std::optional<std::string> XdgApplicationsFolder() {
  const auto data = BaseFolder("XDG_DATA_HOME", ".local/share");
  if (!data) return std::nullopt;
  return *data + "/applications";
}

std::optional<std::string> XdgDesktopFolder() {
  const auto home = Home();
  if (!home) return std::nullopt;
  if (const auto config = BaseFolder("XDG_CONFIG_HOME", ".config")) {
    if (auto desktop = DesktopFromUserDirs(*config + "/user-dirs.dirs", *home)) return desktop;
  }
  return *home + "/Desktop";
}

}  // namespace platform::posix
