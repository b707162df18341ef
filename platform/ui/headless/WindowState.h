#pragma once
// What the in-memory window system knows about one window: everything a
// test may look at. Tests get copies (HeadlessWindowSystem::State).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace platform::headless {

using ui::FontHandle;
using ui::IconHandle;
using ui::Rect;
using ui::WindowHandle;

enum class WindowKind { Dialog, Button, Edit, Static, ListBox, ComboBox, Other };

struct WindowState {
  WindowHandle handle = WindowHandle::None;
  WindowHandle parent = WindowHandle::None;
  WindowKind kind = WindowKind::Other;
  int id = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::u16string className;  // for WindowKind::Other
  std::u16string text;
  bool enabled = true;
  bool visible = false;
  // Dialogs: the outer rectangle on the screen. Controls: the rectangle in
  // the parent's client area.
  Rect rect;
  FontHandle font = FontHandle::None;
  IconHandle bigIcon = IconHandle::None;
  IconHandle smallIcon = IconHandle::None;
  // Its taskbar button flashes: it asked for the foreground and was
  // refused. Stops when it comes to the foreground.
  bool flashing = false;
  // A picture control's bitmap resource (0: none).
  int imageId = 0;
  // Edit controls: selection [selStart, selEnd), the most characters the
  // user may type, and where the caret was last scrolled into view.
  int selStart = 0;
  int selEnd = 0;
  int textLimit = 30000;
  int scrolledTo = 0;
  // List boxes and combo boxes.
  std::vector<std::u16string> items;
  int selected = -1;
  // Check boxes.
  int check = 0;
};

}  // namespace platform::headless
