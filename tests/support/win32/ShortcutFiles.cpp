/*
 * Finds the user's real Programs and Desktop folders and reads .lnk files back through the shell's
 * own link object. ScratchSpecialFolders redirects nothing here. ReadShortcut needs COM
 * initialised on the calling thread, and any failing step yields nullopt rather than half-filled
 * fields.
 */
#include "tests/support/ShortcutFiles.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/win32/ComPtr.h"
#include "platform/win32/WideChars.h"

using platform::win32::ComPtr;

// Empty, yet defined, since destroying saved_ needs a complete type.
struct ScratchSpecialFolders::Saved {};

ScratchSpecialFolders::ScratchSpecialFolders() = default;
ScratchSpecialFolders::~ScratchSpecialFolders() = default;

std::u16string ScratchSpecialFolders::Expected(platform::SpecialFolder folder) const {
  const KNOWNFOLDERID& id = folder == platform::SpecialFolder::Programs ? FOLDERID_Programs : FOLDERID_Desktop;
  wchar_t* path = nullptr;
  std::u16string result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = platform::win32::FromWide(path, wcslen(path));
  // Freed whether or not the call succeeded, as its contract asks; null is allowed.
  CoTaskMemFree(path);
  return result;
}

std::u16string ScratchSpecialFolders::FileName(const std::u16string& stem) { return stem + u".lnk"; }

std::u16string RunningProgramPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return platform::win32::FromWide(path, length);
}

std::optional<ShortcutFields> ReadShortcut(const std::u16string& path) {
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Receive())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.Receive())) ||
      FAILED(file->Load(platform::win32::AsWide(path), STGM_READ)))
    return std::nullopt;
  wchar_t text[1024];
  const auto take = [&] { return platform::win32::FromWide(text, wcslen(text)); };
  ShortcutFields fields;
  // Cleared before each getter: a call may succeed without writing, and take would then return
  // stale text as this field's value.
  text[0] = L'\0';
  // The raw path keeps environment variables unexpanded.
  if (FAILED(link->GetPath(text, 1024, nullptr, SLGP_RAWPATH))) return std::nullopt;
  fields.target = take();
  text[0] = L'\0';
  if (FAILED(link->GetArguments(text, 1024))) return std::nullopt;
  fields.arguments = take();
  text[0] = L'\0';
  if (FAILED(link->GetWorkingDirectory(text, 1024))) return std::nullopt;
  fields.workingFolder = take();
  text[0] = L'\0';
  if (FAILED(link->GetIconLocation(text, 1024, &fields.iconIndex))) return std::nullopt;
  fields.iconFile = take();
  text[0] = L'\0';
  if (FAILED(link->GetDescription(text, 1024))) return std::nullopt;
  fields.description = take();
  return fields;
}
