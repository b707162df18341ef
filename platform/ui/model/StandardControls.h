#pragma once
// The built-in behaviour of the standard windows, as far as the program
// uses it, for an engine that models them itself: what a window shows as
// its text and which font it keeps, an edit control's selection and typing
// limit, a check box, the items of list boxes and drop-down lists with
// their sort style, and what a user's input does to each. Pure state
// changes on one window: the engine calls them under its own lock and
// hands the dialog the events a change brings.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Types.h"
#include "platform/ui/model/WindowState.h"

namespace platform::ui::model {

// What the window shows as its text: a drop-down list shows its selection.
std::u16string ShownText(const WindowState& window);
// Text set by the program: an edit control's selection starts over.
void SetWindowText(WindowState& window, std::u16string_view text);
// A picture has no text and keeps no font.
bool IsPicture(const WindowState& window);
// The font the window reports: none for a picture.
FontHandle FontOf(const WindowState& window);
// A dialog keeps reporting the font it was created with, and a picture
// keeps none; other windows take `font`.
void SetFont(WindowState& window, FontHandle font);

// --- edit controls ---
// Selects [start, end), end -1 or past the text meaning to its end; a
// negative start removes the selection and leaves the caret.
void SelectText(WindowState& edit, int start, int end);
// The caret after the last character, nothing selected.
void SelectTextEnd(WindowState& edit);
// Like typing: what does not fit the limit is cut off.
void ReplaceSelection(WindowState& edit, std::u16string_view text);
void ScrollCaretIntoView(WindowState& edit);
// 0 lifts the limit to what the control can hold.
void LimitText(WindowState& edit, int characters);

// --- check boxes ---
bool IsChecked(const WindowState& button);
void SetChecked(WindowState& button, bool checked);

// --- list boxes and drop-down lists ---
// Whether `window` is a list of `kind`.
bool IsList(const WindowState& window, ListKind kind);
// The kind of list `window` is; nothing when it is none.
std::optional<ListKind> ListKindOf(const WindowState& window);
int ItemCount(const WindowState& list);
// Empty for a position that holds no item.
std::u16string ItemText(const WindowState& list, int position);
// Where the list's sort style puts `text` (the end of an unsorted list).
int AddItem(WindowState& list, std::u16string_view text);
// -1 puts it at the end; -1 as result for a position past the end.
int InsertItem(WindowState& list, int position, std::u16string_view text);
bool DeleteItem(WindowState& list, int position);
// -1 or a position past the end clears the selection.
void SelectItem(WindowState& list, int position);
// The first matching item from the top, ignoring case; -1 when none.
int FindItem(const WindowState& list, std::u16string_view text, ItemMatch match);

// --- what a user's input does ---
// Whether the user may type into an edit control (it is not read-only).
bool TakesTyping(const WindowState& edit);
// What typing `text` puts into an edit: cut to its limit, and turned to
// lower case when its style asks for that.
std::u16string TypedText(const WindowState& edit, std::u16string_view text);
// A click toggles an automatic check box.
bool ToggledByClick(const WindowState& button);
// Whether the dialog hears of the user's choice in a list: a drop-down
// list always tells, a list box only when its style asks for that.
bool TellsOfChoice(const WindowState& list);
// Whether a dialog's caption has a close box (it has a system menu).
bool HasCloseBox(const WindowState& dialog);

// Case folding as the controls use it (ASCII and Latin-1 letters).
char16_t FoldCase(char16_t c);
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform::ui::model
