#pragma once
// One window or control as the program handles it: a handle plus the
// operations on it, carried out by the current window system. Copying a
// Window copies the handle only; the window system owns the window.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Types.h"
#include "platform/ui/WindowSystem.h"

namespace platform::ui {

class Window {
 public:
  Window() = default;
  explicit Window(WindowHandle handle) : handle_(handle) {}

  WindowHandle Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != WindowHandle::None; }

  // Safe to call from any thread: see WindowSystem::SendCall and
  // PostNotice.
  [[nodiscard]] bool SendCall(const std::function<void()>& call) const;
  [[nodiscard]] bool PostNotice(NoticeId notice) const;

  // See WindowSystem::IsDialogOfProcess.
  bool IsDialogOfProcess(std::uint32_t processId) const;
  std::u16string Text() const;
  void SetText(std::u16string_view text) const;
  void Enable(bool enable) const;
  void Show() const;
  void Hide() const;
  // Shows the window and makes it the foreground window; when the platform
  // refuses the foreground, the window stays shown and its taskbar button
  // flashes until the user activates it.
  void ShowInFront() const;
  // Lets this window's process take the foreground (see
  // WindowSystem::AllowForeground).
  bool AllowForeground() const;
  void Focus() const;
  int ControlId() const;
  // See WindowSystem::SetTimer.
  [[nodiscard]] bool SetTimer(TimerId id, std::uint32_t intervalMs) const;
  void KillTimer(TimerId id) const;

  // Sets the big and the small window icon.
  void SetIcons(const IconImages& icons) const;
  FontHandle Font() const;
  void SetFont(FontHandle font, bool redraw) const;

 private:
  WindowHandle handle_ = WindowHandle::None;
};

}  // namespace platform::ui
