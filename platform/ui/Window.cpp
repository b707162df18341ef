#include "platform/ui/Window.h"

#include "platform/ui/ReadText.h"

namespace platform::ui {

MessageResult Window::Send(MessageId message, WParam wParam, LParam lParam) const {
  return CurrentWindowSystem().Send(handle_, message, wParam, lParam);
}

bool Window::Post(MessageId message, WParam wParam, LParam lParam) const {
  return CurrentWindowSystem().Post(handle_, message, wParam, lParam);
}

std::u16string Window::Text() const {
  return ReadText(Send(Msg::GetTextLength), [this](char16_t* buffer, std::size_t size) {
    return Send(Msg::GetText, size, reinterpret_cast<LParam>(buffer));
  });
}

void Window::SetText(std::u16string_view text) const {
  const std::u16string terminated(text);
  Send(Msg::SetText, 0, reinterpret_cast<LParam>(terminated.c_str()));
}

void Window::Enable(bool enable) const { CurrentWindowSystem().Enable(handle_, enable); }
bool Window::IsEnabled() const { return CurrentWindowSystem().IsEnabled(handle_); }
void Window::Show() const { CurrentWindowSystem().Show(handle_, ShowCommand::Show); }
void Window::Hide() const { CurrentWindowSystem().Show(handle_, ShowCommand::Hide); }
bool Window::IsVisible() const { return CurrentWindowSystem().IsVisible(handle_); }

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

void Window::SetIcons(const IconImages& icons) const {
  Send(Msg::SetIcon, IconSize::Big, static_cast<LParam>(icons.bigIcon));
  Send(Msg::SetIcon, IconSize::Small, static_cast<LParam>(icons.smallIcon));
}

FontHandle Window::Font() const { return static_cast<FontHandle>(Send(Msg::GetFont)); }

void Window::SetFont(FontHandle font, bool redraw) const {
  Send(Msg::SetFont, static_cast<WParam>(font), redraw ? 1 : 0);
}

}  // namespace platform::ui
