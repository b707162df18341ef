#pragma once
// Which window of the in-memory system is in front and which has the
// keyboard focus, with the platform's rule for the foreground that a test
// may switch on: while the user works in another program, that program
// keeps the foreground against this system's windows until something the
// user started here hands it on (AllowForeground), once. Plain data: the
// window system's lock guards it.
#include "platform/ui/Types.h"

namespace platform::headless {

class ForegroundRules {
 public:
  ui::WindowHandle Foreground() const { return foreground_; }
  ui::WindowHandle Focus() const { return focus_; }

  // A dialog has been shown: it comes to the front, unless another
  // program keeps it.
  void Shown(ui::WindowHandle dialog) {
    if (!anotherProgramInFront_) foreground_ = dialog;
  }
  void Hidden(ui::WindowHandle window) {
    if (foreground_ == window) foreground_ = ui::WindowHandle::None;
  }
  // `window` asks for the foreground; false when another program keeps it.
  bool Bring(ui::WindowHandle window) {
    if (anotherProgramInFront_) {
      if (!foregroundHandedOn_) return false;
      anotherProgramInFront_ = false;
      foregroundHandedOn_ = false;
    }
    foreground_ = window;
    return true;
  }
  // A program started here may take the foreground once.
  void HandOn() { foregroundHandedOn_ = true; }
  void GiveToAnotherProgram() {
    foreground_ = ui::WindowHandle::None;
    anotherProgramInFront_ = true;
    foregroundHandedOn_ = false;
  }
  // The user turns to `window`: it comes to the front whoever had it.
  void ActivateByUser(ui::WindowHandle window) {
    anotherProgramInFront_ = false;
    foregroundHandedOn_ = false;
    foreground_ = window;
  }

  void SetFocus(ui::WindowHandle window) { focus_ = window; }
  // `window` is gone: it has neither the foreground nor the focus.
  void Forget(ui::WindowHandle window) {
    if (foreground_ == window) foreground_ = ui::WindowHandle::None;
    if (focus_ == window) focus_ = ui::WindowHandle::None;
  }

 private:
  ui::WindowHandle foreground_ = ui::WindowHandle::None;
  ui::WindowHandle focus_ = ui::WindowHandle::None;
  // The foreground is another program's, and whether it has been handed
  // on to this system's windows.
  bool anotherProgramInFront_ = false;
  bool foregroundHandedOn_ = false;
};

}  // namespace platform::headless
