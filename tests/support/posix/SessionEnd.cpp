#include "tests/support/SessionEnd.h"

// This build has only the in-memory window system.
bool EndSession(CaseWindowSystem& windows, platform::ui::WindowHandle) {
  windows.Headless()->EndSession();
  return true;
}
