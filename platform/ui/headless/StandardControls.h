#pragma once
// The built-in behaviour of the in-memory windows, as far as the program
// uses it: what a window shows as its text, an edit control's selection
// and typing limit, a check box, and the items of list boxes and drop-down
// lists with their sort style. Pure state changes on one window: the
// window system calls them under its lock, and the user actions
// (UserActions.h) hand the dialog the events a user's change brings.
#include <string>
#include <string_view>

#include "platform/ui/headless/WindowState.h"
#include "platform/ui/WindowSystem.h"

namespace platform::headless {

// What the window shows as its text: a drop-down list shows its selection.
std::u16string ShownText(const WindowState& window);
// Text set by the program: an edit control's selection starts over.
void SetWindowText(WindowState& window, std::u16string_view text);
// A picture has no text and keeps no font.
bool IsPicture(const WindowState& window);

// --- edit controls ---
// Selects [start, end), end -1 or past the text meaning to its end; a
// negative start removes the selection and leaves the caret.
void SelectText(WindowState& edit, int start, int end);
// Like typing: what does not fit the limit is cut off.
void ReplaceSelection(WindowState& edit, std::u16string_view text);
// 0 lifts the limit to what the control can hold.
void LimitText(WindowState& edit, int characters);

// --- list boxes and drop-down lists ---
// Whether `window` is a list of `kind`.
bool IsList(const WindowState& window, ui::ListKind kind);
// Where the list's sort style puts `text` (the end of an unsorted list).
int AddItem(WindowState& list, std::u16string_view text);
// -1 puts it at the end; -1 as result for a position past the end.
int InsertItem(WindowState& list, int position, std::u16string_view text);
bool DeleteItem(WindowState& list, int position);
// -1 or a position past the end clears the selection.
void SelectItem(WindowState& list, int position);
// The first matching item from the top, ignoring case; -1 when none.
int FindItem(const WindowState& list, std::u16string_view text, ui::ItemMatch match);

// Case folding as the controls use it (ASCII and Latin-1 letters).
char16_t FoldCase(char16_t c);
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform::headless
