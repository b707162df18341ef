#pragma once
// The built-in behaviour of the in-memory windows: text, font and icon
// messages of every window, and the messages of edit controls, buttons,
// combo boxes and list boxes, as far as the program uses them. Pure state
// changes; the caller sends the notification a change asks for.
#include <cstdint>
#include <optional>

#include "platform/headless/WindowState.h"
#include "platform/ui/Messages.h"

namespace platform::headless {

struct StandardReply {
  ui::MessageResult result = 0;
  // A command (its wParam) that the window then sends: a control to its
  // parent (a click, a changed selection), a dialog to itself (close box).
  std::optional<ui::WParam> command = std::nullopt;
};

StandardReply StandardProcedure(WindowState& window, ui::MessageId message, ui::WParam wParam, ui::LParam lParam);

// Case folding as the controls use it (ASCII and Latin-1 letters).
char16_t FoldCase(char16_t c);
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform::headless
