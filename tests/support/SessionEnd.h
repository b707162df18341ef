#pragma once
// The user's session ends while `window` runs, as the platform tells a
// program when the user signs off or shuts down, or when an installer's
// Restart Manager closes it to replace its files: with the real window
// system the window gets WM_QUERYENDSESSION and then WM_ENDSESSION, both
// with ENDSESSION_CLOSEAPP, as the Restart Manager sends them; the
// in-memory one ends its session. Returns once the window has handled the
// end; false when the window refused to let the session end.
#include "platform/ui/Types.h"
#include "tests/support/WindowSystemCases.h"

bool EndSession(CaseWindowSystem& windows, platform::ui::WindowHandle window);
