// The foreground and the keyboard focus of the in-memory windows
// (ForegroundRules.h), and a window's taskbar button that flashes when it
// was refused the foreground.
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

bool HeadlessWindowSystem::BringToForeground(WindowHandle window) {
  std::lock_guard lock(mutex_);
  WindowRecord* target = windows_.Find(window);
  if (!target || !foreground_.Bring(window)) return false;
  target->state.flashing = false;
  return true;
}

bool HeadlessWindowSystem::AllowForeground(WindowHandle window) {
  std::lock_guard lock(mutex_);
  // Only windows of this system: the process of another one is not here.
  if (!windows_.Find(window)) return false;
  foreground_.HandOn();
  return true;
}

void HeadlessWindowSystem::FlashUntilActivated(WindowHandle window) {
  std::lock_guard lock(mutex_);
  WindowRecord* target = windows_.Find(window);
  if (target && foreground_.Foreground() != window) target->state.flashing = true;
}

void HeadlessWindowSystem::Focus(WindowHandle window) {
  std::lock_guard lock(mutex_);
  if (windows_.Find(window)) foreground_.SetFocus(window);
}

// --- what a test does and looks at ---

void HeadlessWindowSystem::GiveForegroundToAnotherProgram() {
  std::lock_guard lock(mutex_);
  foreground_.GiveToAnotherProgram();
}

void HeadlessWindowSystem::ActivateByUser(WindowHandle window) {
  std::lock_guard lock(mutex_);
  WindowRecord* target = windows_.Find(window);
  if (!target) return;
  foreground_.ActivateByUser(window);
  target->state.flashing = false;
}

WindowHandle HeadlessWindowSystem::ForegroundWindow() const {
  std::lock_guard lock(mutex_);
  return foreground_.Foreground();
}

WindowHandle HeadlessWindowSystem::FocusedWindow() const {
  std::lock_guard lock(mutex_);
  return foreground_.Focus();
}

}  // namespace platform::headless
