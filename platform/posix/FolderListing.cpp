/*
 * Lists the entries of one folder whose names match the last part of a pattern, each with its
 * title. Failures are reported inside the listing, so entries found before a failed read stay in
 * it.
 */
#include "platform/FolderListing.h"

#include <dirent.h>

#include <memory>

#include "platform/CodePage.h"
#include "platform/FileTitle.h"
#include "platform/posix/Errno.h"
#include "platform/posix/NameMatch.h"
#include "platform/posix/NativePath.h"

namespace platform {
namespace {

struct CloseDir {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

FolderListing ListFolder(const std::u16string& pattern) {
  FolderListing listing;
  const auto separator = pattern.find_last_of(u"\\/");
  // For "/a/b*" the folder is "/a" and the name pattern "b*"; without a separator the current
  // folder is searched.
  const std::u16string folder = separator == std::u16string::npos ? u"." : pattern.substr(0, separator);
  const std::u16string namePattern = separator == std::u16string::npos ? pattern : pattern.substr(separator + 1);
  const std::unique_ptr<DIR, CloseDir> opened(opendir(posix::NativePath(folder.empty() ? u"/" : folder).c_str()));
  if (!opened) {
    // No such folder: an empty listing.
    if (errno != ENOENT) {
      listing.failedStep = FolderListStep::Open;
      listing.error = posix::Errno();
    }
    return listing;
  }
  for (;;) {
    // readdir tells its end from a failure by errno alone.
    errno = 0;
    const dirent* entry = readdir(opened.get());
    if (!entry) break;
    std::u16string name = Utf8ToWide(entry->d_name);
    if (!posix::NameMatches(namePattern, name)) continue;
    std::u16string title(FileTitle(name));
    listing.entries.push_back({std::move(name), std::move(title)});
  }
  // Nothing runs between the last readdir and this test, so errno is still its own.
  if (errno != 0) {
    listing.failedStep = FolderListStep::Read;
    listing.error = posix::Errno();
  }
  return listing;
}

}  // namespace platform
