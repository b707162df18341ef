#pragma once
// What a user does to a dialog, for tests of the in-memory window system.
// Each action goes to the dialog's thread like real input (SendInput), so
// it may be called on that thread or from a test thread, and gives false
// when a user could not do it (no such control, disabled, hidden,
// read-only).
#include <string>

#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

// Presses button `id`: a check box toggles, then the dialog gets the
// command (Clicked).
bool Click(HeadlessWindowSystem& system, WindowHandle dialog, int id);
// Replaces the text of edit `id` by typing `text`: the edit's lower-case
// style and its character limit apply.
bool Type(HeadlessWindowSystem& system, WindowHandle dialog, int id, const std::u16string& text);
// Picks item `index` of list or combo box `id`; the dialog hears of it
// (SelectionChanged), from a list box only when its style asks for that.
bool Choose(HeadlessWindowSystem& system, WindowHandle dialog, int id, int index);
// The Esc key: the dialog's Cancel command (Clicked).
void PressEscape(HeadlessWindowSystem& system, WindowHandle dialog);
// The close box of the caption; false when the dialog has none (no system
// menu).
bool PressCloseBox(HeadlessWindowSystem& system, WindowHandle dialog);

// What a user does to a notification-area icon, mouse or keyboard.
enum class IconInput {
  LeftClick,
  RightClick,
  // Space or Enter while the icon has the keyboard focus.
  KeySelect,
  // The context-menu key (or Shift+F10) while the icon has the focus.
  MenuKey,
};
// Posts the icon's owner the events the shell posts for `input` (the
// button's press and release, then the selection or the menu request) and
// returns once the owner has handled them. False when the notification
// area has no such icon.
bool UseNotifyIcon(HeadlessWindowSystem& system, WindowHandle owner, IconInput input, std::uint32_t iconId = 0);

}  // namespace platform::headless
