#include "platform/Shortcuts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/posix/DesktopEntry.h"
#include "platform/posix/Errno.h"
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
// False with errno telling why.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) {
    errno = ENOENT;
    return false;
  }
  if (IsFolder(folder)) return true;
  const auto slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
  return mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(folder));
}

std::optional<std::string> SpecialFolderNative(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Programs:
      return posix::XdgApplicationsFolder();
    case SpecialFolder::Desktop:
      return posix::XdgDesktopFolder();
  }
  return std::nullopt;
}

// The special folder's path, made if it is missing; else the code for why
// there is none (ENOENT when nothing names it, as without a home folder).
SystemErrorCode SpecialFolderPath(SpecialFolder folder, std::string& path) {
  const auto named = SpecialFolderNative(folder);
  if (!named) return ENOENT;
  if (!MakeFolders(*named)) return posix::Errno();
  path = *named;
  return 0;
}

// ShortcutPath, or the code for why there is none.
SystemErrorCode LinkPath(SpecialFolder folder, const std::u16string& relativeLinkPath, std::u16string& path) {
  std::string base;
  if (const SystemErrorCode error = SpecialFolderPath(folder, base); error != 0) return error;
  path = Utf8ToWide(base) + relativeLinkPath;
  for (char16_t& c : path) {
    if (c == u'\\') c = u'/';
  }
  const std::u16string linkEnding(kLinkEnding.begin(), kLinkEnding.end());
  if (path.ends_with(linkEnding)) {
    path.resize(path.size() - linkEnding.size());
    path.append(kEntryEnding.begin(), kEntryEnding.end());
  }
  return 0;
}

// The running program's path; nothing, with errno telling why, when the
// system does not give it whole.
std::optional<std::string> ProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) return std::nullopt;
  if (length == 0 || static_cast<std::size_t>(length) >= path.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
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
  std::string path;
  if (SpecialFolderPath(folder, path) != 0) return std::nullopt;
  return Utf8ToWide(path);
}

std::optional<std::u16string> ShortcutPath(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  std::u16string path;
  if (LinkPath(folder, relativeLinkPath, path) != 0) return std::nullopt;
  return path;
}

ShortcutResult CreateShortcut(const std::u16string& arguments, SpecialFolder folder,
                              const std::u16string& relativeLinkPath, const std::u16string& description) {
  const auto program = ProgramPath();
  if (!program) return ShortcutResult::Failure(ShortcutStep::Program, posix::Errno());
  std::u16string linkPath;
  if (const SystemErrorCode error = LinkPath(folder, relativeLinkPath, linkPath); error != 0)
    return ShortcutResult::Failure(ShortcutStep::Folder, error);
  const std::string native = posix::NativePath(linkPath);
  const std::string parent = ParentOf(native);
  if (parent.empty()) return ShortcutResult::Failure(ShortcutStep::CreateFolder, 0);
  if (!IsFolder(parent) && mkdir(parent.c_str(), 0777) != 0)
    return ShortcutResult::Failure(ShortcutStep::CreateFolder, posix::Errno());

  posix::DesktopEntry entry;
  const std::string comment = posix::WideToUtf8(description);
  // Every entry needs a name; without a description the file's own serves.
  entry.name = comment.empty() ? Stem(native) : comment;
  entry.comment = comment;
  entry.program = *program;
  entry.arguments = posix::WideToUtf8(arguments);
  entry.folder = ParentOf(*program);
  if (const FileWriteResult written =
          ReplaceWholeFile(linkPath, posix::DesktopEntryText(entry), FileAccess::FolderDefault);
      !written.Succeeded())
    return ShortcutResult::Failure(ShortcutStep::Save, written.error);
  // Desktops start only entries marked executable there.
  const mode_t mode = folder == SpecialFolder::Desktop ? 0755 : 0644;
  if (chmod(native.c_str(), mode) != 0) return ShortcutResult::Failure(ShortcutStep::Save, posix::Errno());
  return ShortcutResult::Success();
}

ShortcutResult DeleteShortcut(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  std::u16string linkPath;
  if (const SystemErrorCode error = LinkPath(folder, relativeLinkPath, linkPath); error != 0)
    return ShortcutResult::Failure(ShortcutStep::Folder, error);
  const std::string native = posix::NativePath(linkPath);
  if (unlink(native.c_str()) == 0) return ShortcutResult::Success();
  const SystemErrorCode error = posix::Errno();
  // As on Windows: a missing file is deleted, a missing folder above it is
  // a failure.
  if (error == ENOENT && IsFolder(ParentOf(native))) return ShortcutResult::Success();
  return ShortcutResult::Failure(ShortcutStep::Delete, error);
}

}  // namespace platform
