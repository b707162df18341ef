#pragma once
// The dialog procedure of every dialog of the framework: it translates the
// window messages into the typed events of the dialog's host.
#include <windows.h>

namespace platform::win32 {

// The host (ui::DialogHost*) comes as the creation parameter of
// DialogBoxParamW and rides in the window's user data from WM_INITDIALOG to
// WM_NCDESTROY.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The message that the shell broadcasts to every top-level window once it
// has created its notification area anew (after Explorer restarted).
UINT TaskbarCreatedMessage();

// Whether the shell has taken NOTIFYICON_VERSION_4 for the icon of
// `window`, and so sends its events in that version's form. Kept with the
// window until the icon is deleted or the window ends.
void SetIconInVersion4(HWND window, bool version4);
bool IconInVersion4(HWND window);

}  // namespace platform::win32
