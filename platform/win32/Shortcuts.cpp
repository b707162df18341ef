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
// characters.
std::optional<std::u16string> ProgramPath() {
  wchar_t module[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  wchar_t full[MAX_PATH];
  const DWORD fullLength = GetFullPathNameW(module, MAX_PATH, full, nullptr);
  if (fullLength == 0 || fullLength >= MAX_PATH) return std::nullopt;
  return win32::FromWide(full, fullLength);
}

// `path` without its last element; nothing when there is none to remove.
std::optional<std::u16string> ParentOf(const std::u16string& path) {
  std::u16string parent = path;
  if (!PathRemoveFileSpecW(win32::AsWide(parent.data()))) return std::nullopt;
  parent.resize(std::char_traits<char16_t>::length(parent.c_str()));
  return parent;
}

bool EnsureFolder(const std::u16string& folder) {
  return PathIsDirectoryW(win32::AsWide(folder)) || CreateDirectoryW(win32::AsWide(folder), nullptr);
}

}  // namespace

std::optional<std::u16string> GetSpecialFolderPath(SpecialFolder folder) {
  ITEMIDLIST* received = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, static_cast<int>(folder), &received))) return std::nullopt;
  const IdList list(received);
  wchar_t path[MAX_PATH];
  if (!SHGetPathFromIDListW(list.get(), path)) return std::nullopt;
  return win32::FromWide(path, wcslen(path));
}

std::optional<std::u16string> ShortcutPath(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  const auto base = GetSpecialFolderPath(folder);
  if (!base) return std::nullopt;
  return *base + relativeLinkPath;
}

bool CreateShortcut(const std::u16string& arguments, SpecialFolder folder, const std::u16string& relativeLinkPath,
                    const std::u16string& description) {
  win32::ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Receive())))
    return false;
  win32::ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.Receive()))) return false;

  const auto program = ProgramPath();
  if (!program) return false;
  if (FAILED(link->SetPath(win32::AsWide(*program)))) return false;
  if (FAILED(link->SetIconLocation(win32::AsWide(*program), 0))) return false;
  const auto workingFolder = ParentOf(*program);
  if (!workingFolder || FAILED(link->SetWorkingDirectory(win32::AsWide(*workingFolder)))) return false;
  if (!arguments.empty() && FAILED(link->SetArguments(win32::AsWide(arguments)))) return false;
  if (!description.empty() && FAILED(link->SetDescription(win32::AsWide(description)))) return false;

  const auto linkPath = ShortcutPath(folder, relativeLinkPath);
  if (!linkPath) return false;
  const auto parent = ParentOf(*linkPath);
  if (!parent || !EnsureFolder(*parent)) return false;
  return SUCCEEDED(file->Save(win32::AsWide(*linkPath), TRUE));
}

bool DeleteShortcut(SpecialFolder folder, const std::u16string& relativeLinkPath) {
  const auto linkPath = ShortcutPath(folder, relativeLinkPath);
  if (!linkPath) return false;
  // A missing folder above the link is reported as a missing path, not a
  // missing file, and counts as a failure.
  return DeleteFileW(win32::AsWide(*linkPath)) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace platform
