#pragma once
// What a test reads back from a window system and the program itself never
// asks: whether a window is enabled and visible, its icons, an edit
// control's typing limit, and where windows lie. Both engines implement it
// beside WindowSystem; tests reach the real one through
// NativeWindowInspection and the one of a test's case through
// CaseWindowSystem::Inspection (tests/support/WindowSystemCases.h).
#include "platform/ui/Types.h"

namespace platform::ui {

class WindowInspection {
 public:
  virtual bool IsEnabled(WindowHandle window) = 0;
  virtual bool IsVisible(WindowHandle window) = 0;
  // What WindowSystem::SetIcons gave the window.
  virtual IconImages Icons(WindowHandle window) = 0;
  // What WindowSystem::LimitText allows the user to type.
  virtual int TextLimit(WindowHandle edit) = 0;

  // Geometry in pixels: the client area in its own coordinates, a point of
  // the client area on the screen, and a control's rectangle in its
  // parent's client coordinates.
  virtual Rect ClientRect(WindowHandle window) = 0;
  virtual Point ClientToScreen(WindowHandle window, Point point) = 0;
  virtual Rect ChildRect(WindowHandle child) = 0;

 protected:
  ~WindowInspection() = default;
};

// The real window system's (Windows only): the one NativeWindowSystem
// gives.
WindowInspection& NativeWindowInspection();

}  // namespace platform::ui
