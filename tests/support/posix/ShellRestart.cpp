#include "tests/support/ShellRestart.h"

// This build has only the in-memory window system.
bool RestartNotificationArea(CaseWindowSystem& windows, const platform::ui::NotifyIconRecord&) {
  windows.Headless()->RecreateNotificationArea();
  return true;
}
