#pragma once
// Owners of the drawing objects this layer takes for a moment: each gives
// back what it took when it goes out of scope, on every path.
#include <windows.h>

namespace platform::win32 {

// The drawing context of a window's client area (GetDC), released to the
// window with ReleaseDC: a common context must be released before another
// is asked for, and a context from GetDC must not be deleted.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), context_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (context_) ReleaseDC(window_, context_);
  }

  HDC Get() const { return context_; }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  HWND window_;
  HDC context_;
};

// An object selected into a drawing context, with the one it replaced put
// back afterwards: a context must not be released or deleted while it
// holds an object of ours, nor the object deleted while it is selected.
class SelectedObject {
 public:
  SelectedObject(HDC context, HGDIOBJ object) : context_(context), previous_(SelectObject(context, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(context_, previous_);
  }

 private:
  HDC context_;
  HGDIOBJ previous_;
};

}  // namespace platform::win32
