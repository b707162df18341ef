#pragma once
// One window as an engine that models the standard windows itself knows
// it: a dialog or control with what it shows and holds, everything a test
// of such an engine may look at. The rules that change it are in
// StandardControls.h and WindowGeometry.h; where a window lives, which
// thread it belongs to and how its events reach it are the engine's own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace platform::ui::model {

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
  // Dialogs: a menu bar lies between the caption and the client area.
  bool hasMenu = false;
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

}  // namespace platform::ui::model
