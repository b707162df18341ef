#include "tests/support/SessionEnd.h"

#include <windows.h>

#include "platform/ui/win32/Handles.h"

bool EndSession(CaseWindowSystem& windows, platform::ui::WindowHandle window) {
  if (auto* headless = windows.Headless()) {
    headless->EndSession();
    return true;
  }
  const HWND hwnd = platform::win32::ToHwnd(window);
  if (SendMessageW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP) == FALSE) return false;
  SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
  return true;
}
