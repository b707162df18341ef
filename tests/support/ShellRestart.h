#pragma once
// The shell's notification area starts anew, as when Explorer restarts
// (after an update, a crash, a display change), as far as a test can bring
// that about on the window system of its case: the in-memory one recreates
// its notification area; with the real one the shell is made to forget the
// icon `shown` (as a new shell knows none of the old one's icons), and every
// top-level window of this process gets the message by which a new shell
// announces itself. A real shell broadcasts it to the whole desktop; test
// programs share one desktop and run side by side, and a broadcast would
// make the windows of every other test then running add their icons again,
// a shell restart those tests never asked for.
#include "platform/ui/NotifyIcon.h"
#include "tests/support/WindowSystemCases.h"

// False when the shell would not forget the icon, or the announcement did
// not reach the icon's window.
bool RestartNotificationArea(CaseWindowSystem& windows, const platform::ui::NotifyIconRecord& shown);
