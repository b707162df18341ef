#include "platform/FolderListing.h"

#include <dirent.h>

#include <memory>

#include "platform/CodePage.h"
#include "platform/FileTitle.h"
#include "platform/posix/NameMatch.h"
#include "platform/posix/NativePath.h"

namespace platform {
namespace {

struct CloseDir {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

std::vector<FolderEntry> ListFolder(const std::u16string& pattern) {
  std::vector<FolderEntry> entries;
  const auto separator = pattern.find_last_of(u"\\/");
  const std::u16string folder = separator == std::u16string::npos ? u"." : pattern.substr(0, separator);
  const std::u16string namePattern = separator == std::u16string::npos ? pattern : pattern.substr(separator + 1);
  const std::unique_ptr<DIR, CloseDir> listing(opendir(posix::NativePath(folder.empty() ? u"/" : folder).c_str()));
  if (!listing) return entries;
  while (const dirent* entry = readdir(listing.get())) {
    std::u16string name = Utf8ToWide(entry->d_name);
    if (!posix::NameMatches(namePattern, name)) continue;
    std::u16string title(FileTitle(name));
    entries.push_back({std::move(name), std::move(title)});
  }
  return entries;
}

}  // namespace platform
