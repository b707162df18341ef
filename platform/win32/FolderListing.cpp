/*
 * Lists what matches a search pattern, keeping each name together with the title FileTitle gives
 * for it. A failure is not thrown but noted in the listing as a step and an error code, and
 * entries read before it stay.
 */
#include "platform/FolderListing.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/FileTitle.h"
#include "platform/win32/WideChars.h"

namespace platform {
namespace {

// A find handle must be closed with FindClose, not CloseHandle.
struct FindClose_ {
  void operator()(HANDLE find) const { FindClose(find); }
};
using FindHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindClose_>;

}  // namespace

FolderListing ListFolder(const std::u16string& pattern) {
  FolderListing listing;
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileW(win32::AsWide(pattern), &found);
  if (first == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // No match, or no such folder: an empty listing.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      listing.failedStep = FolderListStep::Open;
      listing.error = error;
    }
    return listing;
  }
  // Owned only after the check above: INVALID_HANDLE_VALUE is not null, so the owner would try to
  // close it.
  const FindHandle find(first);
  do {
    std::u16string name = win32::FromWide(found.cFileName, wcslen(found.cFileName));
    std::u16string title(FileTitle(name));
    listing.entries.push_back({std::move(name), std::move(title)});
  } while (FindNextFileW(find.get(), &found));
  // The loop ends on a failure as well as after the last entry; only the error code tells which.
  if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
    listing.failedStep = FolderListStep::Read;
    listing.error = error;
  }
  return listing;
}

}  // namespace platform
