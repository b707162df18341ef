#include "platform/Shortcuts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/posix/DesktopEntry.h"
#include "platform/posix/NativePath.h"
#include "platform/posix/Utf8.h"
#include "platform/posix/XdgFolders.h"

namespace platform {
namespace {

constexpr std::string_view kLinkEnding = ".lnk";
constexpr std::string_view kEntryEnding = ".desktop";

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates `folder` and the folders above it that are missing, owner-only,
// as the XDG base-directory rules ask for folders an application makes.
bool MakeFolders(const std::string& folder) {
  if (folder.empty() || IsFolder(folder)) return !folder.empty();
  const auto slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
  return mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(folder));
}

std::optional<std::string> SpecialFolderNative(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Programs: return posix::XdgApplicationsFolder();
    case SpecialFolder::Desktop: return posix::XdgDesktopFolder();
  }
  return std::nullopt;
}

std::optional<std::string> ProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The last element of `path` without its ending.
std::string Stem(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.ends_with(kEntryEnding)) name.resize(name.size() - kEntryEnding.size());
  return name;
}

}  // namespace

std::optional<std::u16string> GetSpecialFolderPath(SpecialFolder folder) {
  // The shell's special folders always exist; a fresh account may lack the
  // XDG ones until an application makes them.
  const auto path = SpecialFolderNative(folder);
  if (!path || !MakeFolders(*path)) return std::nullopt;
  return Utf8ToWide(*path);
}

std::optional<std::u16string> ShortcutPath(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  const auto base = GetSpecialFolderPath(folder);
  if (!base) return std::nullopt;
  std::u16string path = *base + relativeLinkPath;
  for (char16_t& c : path) {
    if (c == u'\\') c = u'/';
  }
  const std::u16string linkEnding(kLinkEnding.begin(), kLinkEnding.end());
  if (path.ends_with(linkEnding)) {
    path.resize(path.size() - linkEnding.size());
    path.append(kEntryEnding.begin(), kEntryEnding.end());
  }
  return path;
}

bool CreateShortcut(const std::u16string& arguments, SpecialFolder folder, const std::u16string& relativeLinkPath,
                    const std::u16string& description) {
  const auto program = ProgramPath();
  if (!program) return false;
  const auto linkPath = ShortcutPath(folder, relativeLinkPath);
  if (!linkPath) return false;
  const std::string native = posix::NativePath(*linkPath);
  const std::string parent = ParentOf(native);
  if (parent.empty()) return false;
  if (!IsFolder(parent) && mkdir(parent.c_str(), 0777) != 0) return false;

  posix::DesktopEntry entry;
  const std::string comment = posix::WideToUtf8(description);
  // Every entry needs a name; without a description the file's own serves.
  entry.name = comment.empty() ? Stem(native) : comment;
  entry.comment = comment;
  entry.program = *program;
  entry.arguments = posix::WideToUtf8(arguments);
  entry.folder = ParentOf(*program);
  if (!ReplaceWholeFile(*linkPath, posix::DesktopEntryText(entry), FileAccess::FolderDefault).Succeeded()) return false;
  // Desktops start only entries marked executable there.
  const mode_t mode = folder == SpecialFolder::Desktop ? 0755 : 0644;
  return chmod(native.c_str(), mode) == 0;
}

bool DeleteShortcut(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  const auto linkPath = ShortcutPath(folder, relativeLinkPath);
  if (!linkPath) return false;
  const std::string native = posix::NativePath(*linkPath);
  if (unlink(native.c_str()) == 0) return true;
  // As on Windows: a missing file is deleted, a missing folder above it is
  // a failure.
  return errno == ENOENT && IsFolder(ParentOf(native));
}

}  // namespace platform
