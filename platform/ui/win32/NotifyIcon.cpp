// Icons, message boxes and the notification-area icon of the Win32 window
// system.
#include <string>

#include "platform/ui/win32/DialogProcedure.h"
#include "platform/ui/win32/Handles.h"
#include "platform/ui/win32/MessageTranslation.h"
#include "platform/ui/win32/NotifyIconData.h"
#include "platform/ui/win32/Win32WindowSystem.h"
#include "platform/win32/WideChars.h"

namespace platform::win32 {

namespace {

template <std::size_t N>
void CopyText(const std::array<char16_t, N>& from, WCHAR (&to)[N]) {
  for (std::size_t i = 0; i < N; ++i) to[i] = static_cast<WCHAR>(from[i]);
}

// The icon's image made for that size (the resources hold 16, 32 and 48
// pixels). Not shared (LR_SHARED): the system's cache of shared images
// gives the first image loaded for a resource, whatever size is asked for;
// LoadIconResource keeps each one instead.
ui::IconHandle LoadIconAtSize(int id, int widthMetric, int heightMetric) {
  return FromHicon(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                    GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR)));
}

// Asks the shell for the version that delivers the keyboard's events
// (Space or Enter on the icon, the context-menu key) to the window; the
// shell forgets it with the icon. A shell that does not know it keeps the
// oldest mode, whose events come in the old form.
void SetIconVersion(NOTIFYICONDATAW data) {
  data.uVersion = NOTIFYICON_VERSION_4;
  SetIconInVersion4(data.hWnd, Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE);
}

// What every icon needs besides the record, each time it is added.
void AfterIconAdded(const NOTIFYICONDATAW& data, bool added) {
  if (added) {
    SetIconVersion(data);
  } else {
    SetIconInVersion4(data.hWnd, false);
  }
  // Also when the add failed: a notification area that does not exist yet
  // announces itself with the broadcast, and the window adds the icon then.
  // The program runs elevated and Explorer does not: without this, the
  // message filter of an elevated window drops the icon's events and the
  // broadcast of a restarted Explorer, which come from the lower level.
  ChangeWindowMessageFilterEx(data.hWnd, kIconCallbackMessage, MSGFLT_ALLOW, nullptr);
  if (const UINT taskbarCreated = TaskbarCreatedMessage()) {
    ChangeWindowMessageFilterEx(data.hWnd, taskbarCreated, MSGFLT_ALLOW, nullptr);
  }
}

}  // namespace

NOTIFYICONDATAW ShellIconData(const ui::NotifyIconRecord& record) {
  NOTIFYICONDATAW data{};
  data.cbSize = kShellIconDataSize;
  data.hWnd = ToHwnd(record.owner);
  data.uID = record.iconId;
  data.uFlags = record.flags | ((record.flags & NIF_TIP) ? NIF_SHOWTIP : 0);
  data.uCallbackMessage = kIconCallbackMessage;
  data.hIcon = ToHicon(record.icon);
  CopyText(record.tip, data.szTip);
  CopyText(record.info, data.szInfo);
  data.uTimeout = record.timeout;
  CopyText(record.infoTitle, data.szInfoTitle);
  data.dwInfoFlags = record.infoFlags;
  return data;
}

bool Win32WindowSystem::NotifyIcon(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) {
  NOTIFYICONDATAW data = ShellIconData(record);
  const DWORD command = action == ui::NotifyIconAction::Add      ? NIM_ADD
                        : action == ui::NotifyIconAction::Modify ? NIM_MODIFY
                                                                 : NIM_DELETE;
  const bool done = Shell_NotifyIconW(command, &data) != FALSE;
  if (action == ui::NotifyIconAction::Delete) SetIconInVersion4(data.hWnd, false);
  if (action == ui::NotifyIconAction::Add) AfterIconAdded(data, done);
  // An add that the shell answered too late may have been made all the
  // same, and a modify is how the caller finds out: such an icon has not
  // been asked for its version yet.
  if (action == ui::NotifyIconAction::Modify && done && !IconInVersion4(data.hWnd)) SetIconVersion(data);
  return done;
}

ui::IconImages Win32WindowSystem::LoadIconResource(int id) {
  const std::lock_guard lock(iconsMutex_);
  const auto loaded = icons_.find(id);
  if (loaded != icons_.end()) return loaded->second;
  const ui::IconImages icons{LoadIconAtSize(id, SM_CXICON, SM_CYICON), LoadIconAtSize(id, SM_CXSMICON, SM_CYSMICON)};
  if (icons.bigIcon != ui::IconHandle::None && icons.smallIcon != ui::IconHandle::None) icons_.emplace(id, icons);
  return icons;
}

int Win32WindowSystem::ShowMessageBox(ui::WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                                      std::uint32_t style) {
  const std::u16string textZ(text);
  const std::u16string captionZ(caption);
  return MessageBoxW(ToHwnd(owner), AsWide(textZ), captionZ.empty() ? nullptr : AsWide(captionZ), style);
}

}  // namespace platform::win32
