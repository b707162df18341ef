#pragma once
// A window system that passes everything on to another one and tells an
// observer what a program's windows do with the notification area, the
// foreground and message boxes, and which messages windows are sent. Tests
// and test programs watch a real program through it, on any window system,
// without reaching into the program.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/WindowSystem.h"

class WindowSystemObserver {
 public:
  virtual void NotifyIconCalled(platform::ui::NotifyIconAction, const platform::ui::NotifyIconRecord&) {}
  // A window asked for the foreground, and whether it got it.
  virtual void BroughtToForeground(platform::ui::WindowHandle, bool /*granted*/) {}
  // The process of `window` was allowed to take the foreground.
  virtual void ForegroundAllowed(platform::ui::WindowHandle /*window*/) {}
  // A message was posted to `window`.
  virtual void Posted(platform::ui::WindowHandle /*window*/, platform::ui::MessageId) {}
  // A dialog of template `templateId` has handled its initialisation (on
  // the dialog's thread, before its message loop runs).
  virtual void DialogInitialised(int /*templateId*/, platform::ui::WindowHandle /*dialog*/) {}
  // A message sent to `window`, once the window has handled it.
  virtual void MessageSent(platform::ui::WindowHandle /*window*/, platform::ui::MessageId) {}
  // The answer to give instead of showing the box, or nothing to show it.
  virtual std::optional<int> MessageBoxShown(platform::ui::WindowHandle, std::u16string_view /*text*/,
                                             std::u16string_view /*caption*/, std::uint32_t /*style*/) {
    return std::nullopt;
  }

 protected:
  ~WindowSystemObserver() = default;
};

class ObservedWindowSystem final : public platform::ui::WindowSystem {
  // Passes a dialog's messages on and tells the observer when it is up.
  class ObservedHost final : public platform::ui::DialogHost {
   public:
    ObservedHost(int templateId, platform::ui::DialogHost& inner, WindowSystemObserver& observer)
        : templateId_(templateId), inner_(inner), observer_(observer) {}
    bool HandleDialogMessage(platform::ui::WindowHandle dialog, platform::ui::MessageId message,
                             platform::ui::WParam wParam, platform::ui::LParam lParam,
                             platform::ui::MessageResult& result) override {
      const bool handled = inner_.HandleDialogMessage(dialog, message, wParam, lParam, result);
      if (message == platform::ui::Msg::InitDialog) observer_.DialogInitialised(templateId_, dialog);
      return handled;
    }

   private:
    const int templateId_;
    platform::ui::DialogHost& inner_;
    WindowSystemObserver& observer_;
  };

 public:
  ObservedWindowSystem(platform::ui::WindowSystem& inner, WindowSystemObserver& observer)
      : inner_(inner), observer_(observer) {}

  using WindowHandle = platform::ui::WindowHandle;
  using MessageId = platform::ui::MessageId;
  using WParam = platform::ui::WParam;
  using LParam = platform::ui::LParam;
  using MessageResult = platform::ui::MessageResult;

  const platform::ui::ResourceModule& ProgramResources() override { return inner_.ProgramResources(); }
  MessageResult RunModalDialog(int templateId, WindowHandle owner, platform::ui::DialogHost& host) override {
    ObservedHost observed(templateId, host, observer_);
    return inner_.RunModalDialog(templateId, owner, observed);
  }
  bool EndDialog(WindowHandle dialog, MessageResult result) override { return inner_.EndDialog(dialog, result); }
  MessageResult Send(WindowHandle window, MessageId message, WParam wParam, LParam lParam) override {
    const MessageResult result = inner_.Send(window, message, wParam, lParam);
    observer_.MessageSent(window, message);
    return result;
  }
  bool Post(WindowHandle window, MessageId message, WParam wParam, LParam lParam) override {
    observer_.Posted(window, message);
    return inner_.Post(window, message, wParam, lParam);
  }
  bool WaitAnsweringSentMessages(const std::function<bool()>& wait) override {
    return inner_.WaitAnsweringSentMessages(wait);
  }
  bool Exists(WindowHandle window) override { return inner_.Exists(window); }
  bool SetTimer(WindowHandle window, platform::ui::TimerId id, std::uint32_t intervalMs) override {
    return inner_.SetTimer(window, id, intervalMs);
  }
  void KillTimer(WindowHandle window, platform::ui::TimerId id) override { inner_.KillTimer(window, id); }
  WindowHandle DialogItem(WindowHandle dialog, int id) override { return inner_.DialogItem(dialog, id); }
  int ControlId(WindowHandle control) override { return inner_.ControlId(control); }
  WindowHandle FirstChild(WindowHandle window) override { return inner_.FirstChild(window); }
  WindowHandle NextSibling(WindowHandle window) override { return inner_.NextSibling(window); }
  void Enable(WindowHandle window, bool enable) override { inner_.Enable(window, enable); }
  bool IsEnabled(WindowHandle window) override { return inner_.IsEnabled(window); }
  void Show(WindowHandle window, platform::ui::ShowCommand command) override { inner_.Show(window, command); }
  bool IsVisible(WindowHandle window) override { return inner_.IsVisible(window); }
  bool BringToForeground(WindowHandle window) override {
    const bool granted = inner_.BringToForeground(window);
    observer_.BroughtToForeground(window, granted);
    return granted;
  }
  bool AllowForeground(WindowHandle window) override {
    observer_.ForegroundAllowed(window);
    return inner_.AllowForeground(window);
  }
  void FlashUntilActivated(WindowHandle window) override { inner_.FlashUntilActivated(window); }
  void Focus(WindowHandle window) override { inner_.Focus(window); }
  platform::ui::Rect ClientRect(WindowHandle window) override { return inner_.ClientRect(window); }
  platform::ui::Point ClientToScreen(WindowHandle window, platform::ui::Point point) override {
    return inner_.ClientToScreen(window, point);
  }
  platform::ui::Rect ChildRect(WindowHandle child) override { return inner_.ChildRect(child); }
  platform::ui::Rect OuterRect(platform::ui::Rect client, std::uint32_t style, bool hasMenu,
                               std::uint32_t exStyle) override {
    return inner_.OuterRect(client, style, hasMenu, exStyle);
  }
  void Move(WindowHandle window, platform::ui::Rect rect, bool repaint) override { inner_.Move(window, rect, repaint); }
  platform::ui::FontHandle NewFont(const platform::ui::FontDescription& font) override { return inner_.NewFont(font); }
  void DeleteFont(platform::ui::FontHandle font) override { inner_.DeleteFont(font); }
  platform::ui::FontMeasure MeasureFont(WindowHandle window, platform::ui::FontHandle font,
                                        std::string_view sample) override {
    return inner_.MeasureFont(window, font, sample);
  }
  platform::ui::IconImages LoadIconResource(int id) override { return inner_.LoadIconResource(id); }
  int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                     std::uint32_t style) override {
    if (const auto answer = observer_.MessageBoxShown(owner, text, caption, style)) return *answer;
    return inner_.ShowMessageBox(owner, text, caption, style);
  }
  bool NotifyIcon(platform::ui::NotifyIconAction action, const platform::ui::NotifyIconRecord& record) override {
    const bool done = inner_.NotifyIcon(action, record);
    observer_.NotifyIconCalled(action, record);
    return done;
  }

 private:
  platform::ui::WindowSystem& inner_;
  WindowSystemObserver& observer_;
};
