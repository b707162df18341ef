#include "platform/ui/Window.h"

namespace platform::ui {

// A false result means that `call` has not run, so the caller must not rely on its effects.
bool Window::SendCall(const std::function<void()>& call) const { return CurrentWindowSystem().SendCall(handle_, call); }
bool Window::PostNotice(NoticeId notice) const { return CurrentWindowSystem().PostNotice(handle_, notice); }

bool Window::IsDialogOfProcess(std::uint32_t processId) const {
  return CurrentWindowSystem().IsDialogOfProcess(handle_, processId);
}

std::u16string Window::Text() const { return CurrentWindowSystem().Text(handle_); }
void Window::SetText(std::u16string_view text) const { CurrentWindowSystem().SetText(handle_, text); }
void Window::Enable(bool enable) const { CurrentWindowSystem().Enable(handle_, enable); }
void Window::Show() const { CurrentWindowSystem().Show(handle_, ShowCommand::Show); }
void Window::Hide() const { CurrentWindowSystem().Show(handle_, ShowCommand::Hide); }

// Show comes first, so the window is visible even when the foreground is refused; the flashing
// starts only after such a refusal.
void Window::ShowInFront() const {
  Show();
  if (!CurrentWindowSystem().BringToForeground(handle_)) CurrentWindowSystem().FlashUntilActivated(handle_);
}

bool Window::AllowForeground() const { return CurrentWindowSystem().AllowForeground(handle_); }

void Window::Focus() const { CurrentWindowSystem().Focus(handle_); }
int Window::ControlId() const { return CurrentWindowSystem().ControlId(handle_); }
bool Window::SetTimer(TimerId id, std::uint32_t intervalMs) const {
  return CurrentWindowSystem().SetTimer(handle_, id, intervalMs);
}
void Window::KillTimer(TimerId id) const { CurrentWindowSystem().KillTimer(handle_, id); }

void Window::SetIcons(const IconImages& icons) const { CurrentWindowSystem().SetIcons(handle_, icons); }

FontHandle Window::Font() const { return CurrentWindowSystem().Font(handle_); }
void Window::SetFont(FontHandle font, bool redraw) const { CurrentWindowSystem().SetFont(handle_, font, redraw); }

}  // namespace platform::ui
