#include "platform/FolderListing.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/FileTitle.h"
#include "platform/win32/WideChars.h"

namespace platform {
namespace {

struct FindClose_ {
  void operator()(HANDLE find) const { FindClose(find); }
};
using FindHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindClose_>;

}  // namespace

std::vector<FolderEntry> ListFolder(const std::u16string& pattern) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileW(win32::AsWide(pattern), &found);
  if (first == INVALID_HANDLE_VALUE) return entries;
  const FindHandle find(first);
  do {
    std::u16string name = win32::FromWide(found.cFileName, wcslen(found.cFileName));
    std::u16string title(FileTitle(name));
    entries.push_back({std::move(name), std::move(title)});
  } while (FindNextFileW(find.get(), &found));
  return entries;
}

}  // namespace platform
