/*
 * Imitates a taskbar restart: the headless system recreates its area, while on the real one the
 * icon is deleted and the TaskbarCreated message broadcast.
 */
#include "tests/support/ShellRestart.h"

#include <windows.h>

bool RestartNotificationArea(CaseWindowSystem& windows, const platform::ui::NotifyIconRecord& shown) {
  if (auto* headless = windows.Headless()) {
    headless->RecreateNotificationArea();
    return true;
  }
  if (!windows.System().NotifyIcon(platform::ui::NotifyIconAction::Delete, shown)) return false;
  return PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0) != FALSE;
}
