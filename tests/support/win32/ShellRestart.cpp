#include "tests/support/ShellRestart.h"

#include <windows.h>

#include "platform/ui/win32/Handles.h"

namespace {

struct Announcement {
  UINT message;
  HWND iconOwner;
  bool reachedOwner = false;
  bool allPosted = true;
};

// Posts the announcement to one top-level window of this process.
BOOL CALLBACK AnnounceToOwnWindow(HWND window, LPARAM context) {
  auto& announcement = *reinterpret_cast<Announcement*>(context);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != GetCurrentProcessId()) return TRUE;
  const bool posted = PostMessageW(window, announcement.message, 0, 0) != FALSE;
  announcement.allPosted = announcement.allPosted && posted;
  if (posted && window == announcement.iconOwner) announcement.reachedOwner = true;
  return TRUE;
}

}  // namespace

bool RestartNotificationArea(CaseWindowSystem& windows, const platform::ui::NotifyIconRecord& shown) {
  if (auto* headless = windows.Headless()) {
    headless->RecreateNotificationArea();
    return true;
  }
  if (!windows.System().NotifyIcon(platform::ui::NotifyIconAction::Delete, shown)) return false;
  const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  if (message == 0) return false;
  Announcement announcement{message, platform::win32::ToHwnd(shown.owner)};
  EnumWindows(AnnounceToOwnWindow, reinterpret_cast<LPARAM>(&announcement));
  return announcement.allPosted && announcement.reachedOwner;
}
