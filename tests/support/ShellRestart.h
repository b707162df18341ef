#pragma once
// The shell's notification area starts anew, as when Explorer restarts
// (after an update, a crash, a display change), as far as a test can bring
// that about on the window system of its case: the in-memory one recreates
// its notification area; with the real one the shell is made to forget the
// icon `shown` (as a new shell knows none of the old one's icons), and every
// top-level window gets the broadcast by which a new shell announces itself.
#include "platform/ui/NotifyIcon.h"
#include "tests/support/WindowSystemCases.h"

// False when the shell would not forget the icon.
bool RestartNotificationArea(CaseWindowSystem& windows, const platform::ui::NotifyIconRecord& shown);
