#include "platform/Shortcuts.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <memory>

#include "platform/win32/ComPtr.h"
#include "platform/win32/WideChars.h"

namespace platform {
namespace {

struct IdListFree {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using IdList = std::unique_ptr<ITEMIDLIST, IdListFree>;

// The running program's full path, as long as it fits the shell's 260
// characters; else nothing, with the system's code in `error`.
std::optional<std::u16string> ProgramPath(SystemErrorCode& error) {
  wchar_t module[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  // A path that was cut short returns the buffer size, 260, rather than 0, so that case gets its
  // own error code instead of GetLastError.
  if (length == 0 || length >= MAX_PATH) {
    error = length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
    return std::nullopt;
  }
  wchar_t full[MAX_PATH];
  const DWORD fullLength = GetFullPathNameW(module, MAX_PATH, full, nullptr);
  // When the buffer is too small the result is the size needed, which can exceed 260, and must not
  // be used as a length into `full`.
  if (fullLength == 0 || fullLength >= MAX_PATH) {
    error = fullLength == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
    return std::nullopt;
  }
  return win32::FromWide(full, fullLength);
}

// `path` without its last element; nothing when there is none to remove.
std::optional<std::u16string> ParentOf(const std::u16string& path) {
  std::u16string parent = path;
  if (!PathRemoveFileSpecW(win32::AsWide(parent.data()))) return std::nullopt;
  // The call cuts the text by writing a NUL into the buffer, but the string keeps its old size.
  // For "C:\App\run.exe" it goes from 14 characters to 6, "C:\App"; otherwise the stale tail would
  // remain part of the string.
  parent.resize(std::char_traits<char16_t>::length(parent.c_str()));
  return parent;
}

// False with GetLastError telling why.
bool EnsureFolder(const std::u16string& folder) {
  // CreateDirectoryW makes one level only, so the folder above must already exist.
  return PathIsDirectoryW(win32::AsWide(folder)) || CreateDirectoryW(win32::AsWide(folder), nullptr);
}

// The folder's path, or the shell's HRESULT for why it has none.
HRESULT SpecialFolderPath(SpecialFolder folder, std::u16string& path) {
  ITEMIDLIST* received = nullptr;
  if (const HRESULT located = SHGetSpecialFolderLocation(nullptr, static_cast<int>(folder), &received); FAILED(located))
    return located;
  // The caller owns the list the shell allocated; holding it here frees it on both returns below.
  const IdList list(received);
  wchar_t buffer[MAX_PATH];
  // This call reports only true or false, as for a virtual folder without a file system path, so a
  // general HRESULT stands for the failure.
  if (!SHGetPathFromIDListW(list.get(), buffer)) return E_FAIL;
  path = win32::FromWide(buffer, wcslen(buffer));
  return S_OK;
}

}  // namespace

std::optional<std::u16string> GetSpecialFolderPath(SpecialFolder folder) {
  std::u16string path;
  if (FAILED(SpecialFolderPath(folder, path))) return std::nullopt;
  return path;
}

std::optional<std::u16string> ShortcutPath(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  const auto base = GetSpecialFolderPath(folder);
  if (!base) return std::nullopt;
  return *base + relativeLinkPath;
}

ShortcutResult CreateShortcut(const std::u16string& arguments, SpecialFolder folder,
                              const std::u16string& relativeLinkPath, const std::u16string& description) {
  win32::ComPtr<IShellLinkW> link;
  if (const HRESULT made =
          CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Receive());
      FAILED(made))
    return ShortcutResult::Failure(ShortcutStep::Link, made);
  win32::ComPtr<IPersistFile> file;
  if (const HRESULT queried = link->QueryInterface(IID_IPersistFile, file.Receive()); FAILED(queried))
    return ShortcutResult::Failure(ShortcutStep::Link, queried);

  SystemErrorCode programError = 0;
  const auto program = ProgramPath(programError);
  if (!program) return ShortcutResult::Failure(ShortcutStep::Program, programError);
  const auto workingFolder = ParentOf(*program);
  if (!workingFolder) return ShortcutResult::Failure(ShortcutStep::Program, 0);
  HRESULT set = link->SetPath(win32::AsWide(*program));
  if (SUCCEEDED(set)) set = link->SetIconLocation(win32::AsWide(*program), 0);
  if (SUCCEEDED(set)) set = link->SetWorkingDirectory(win32::AsWide(*workingFolder));
  if (SUCCEEDED(set) && !arguments.empty()) set = link->SetArguments(win32::AsWide(arguments));
  if (SUCCEEDED(set) && !description.empty()) set = link->SetDescription(win32::AsWide(description));
  if (FAILED(set)) return ShortcutResult::Failure(ShortcutStep::Link, set);

  std::u16string linkPath;
  if (const HRESULT located = SpecialFolderPath(folder, linkPath); FAILED(located))
    return ShortcutResult::Failure(ShortcutStep::Folder, located);
  linkPath += relativeLinkPath;
  const auto parent = ParentOf(linkPath);
  if (!parent) return ShortcutResult::Failure(ShortcutStep::CreateFolder, 0);
  if (!EnsureFolder(*parent)) return ShortcutResult::Failure(ShortcutStep::CreateFolder, GetLastError());
  if (const HRESULT saved = file->Save(win32::AsWide(linkPath), TRUE); FAILED(saved))
    return ShortcutResult::Failure(ShortcutStep::Save, saved);
  return ShortcutResult::Success();
}

ShortcutResult DeleteShortcut(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  std::u16string linkPath;
  if (const HRESULT located = SpecialFolderPath(folder, linkPath); FAILED(located))
    return ShortcutResult::Failure(ShortcutStep::Folder, located);
  linkPath += relativeLinkPath;
  if (DeleteFileW(win32::AsWide(linkPath))) return ShortcutResult::Success();
  // A missing folder above the link is reported as a missing path, not a
  // missing file, and counts as a failure.
  const DWORD error = GetLastError();
  // A link that is already gone counts as deleted, so deleting twice succeeds.
  if (error == ERROR_FILE_NOT_FOUND) return ShortcutResult::Success();
  return ShortcutResult::Failure(ShortcutStep::Delete, error);
}

}  // namespace platform
