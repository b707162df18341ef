#pragma once
// A window system that passes everything on to another one and tells an
// observer what a program's windows do with the notification area, the
// foreground, message boxes, notices and the log's edit control. Tests and
// test programs watch a real program through it, on any window system,
// without reaching into the program; and they press a dialog's buttons
// through it (SendCommand) on any window system.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/WindowSystem.h"

class WindowSystemObserver {
 public:
  virtual void NotifyIconCalled(platform::ui::NotifyIconAction, const platform::ui::NotifyIconRecord&) {}
  // A window asked for the foreground, and whether it got it.
  virtual void BroughtToForeground(platform::ui::WindowHandle, bool /*granted*/) {}
  // The process of `window` was allowed to take the foreground.
  virtual void ForegroundAllowed(platform::ui::WindowHandle /*window*/) {}
  // A notice was posted to `window`.
  virtual void NoticePosted(platform::ui::WindowHandle /*window*/, platform::ui::NoticeId) {}
  // A dialog of template `templateId` has handled its initialisation (on
  // the dialog's thread, before its message loop runs).
  virtual void DialogInitialised(int /*templateId*/, platform::ui::WindowHandle /*dialog*/) {}
  // The selection of edit control `edit` has been replaced, and its caret
  // scrolled into view (each once done).
  virtual void SelectionReplaced(platform::ui::WindowHandle /*edit*/) {}
  virtual void CaretScrolledIntoView(platform::ui::WindowHandle /*edit*/) {}
  // The answer to give instead of showing the box, or nothing to show it.
  virtual std::optional<int> MessageBoxShown(platform::ui::WindowHandle, std::u16string_view /*text*/,
                                             std::u16string_view /*caption*/, std::uint32_t /*style*/) {
    return std::nullopt;
  }

 protected:
  ~WindowSystemObserver() = default;
};

class ObservedWindowSystem final : public platform::ui::WindowSystem {
  // Passes a dialog's events on, tells the observer when it is up, and
  // keeps the dialog's host while the dialog exists (SendCommand).
  class ObservedHost final : public platform::ui::DialogHost {
   public:
    ObservedHost(ObservedWindowSystem& system, int templateId, platform::ui::DialogHost& inner)
        : system_(system), templateId_(templateId), inner_(inner) {}
    bool HandleInit(platform::ui::WindowHandle dialog) override {
      system_.Register(dialog, &inner_);
      const bool setFocus = inner_.HandleInit(dialog);
      system_.observer_.DialogInitialised(templateId_, dialog);
      return setFocus;
    }
    void HandleCommand(int controlId, platform::ui::CommandEvent event) override {
      inner_.HandleCommand(controlId, event);
    }
    void HandleNotice(platform::ui::NoticeId notice) override { inner_.HandleNotice(notice); }
    void HandleTimer(platform::ui::TimerId timer) override { inner_.HandleTimer(timer); }
    void HandleTrayEvent(std::uint32_t iconId, platform::ui::TrayEvent event) override {
      inner_.HandleTrayEvent(iconId, event);
    }
    void HandleNotificationAreaCreated() override { inner_.HandleNotificationAreaCreated(); }
    void HandleSessionEnd() override { inner_.HandleSessionEnd(); }
    void HandleCall(const std::function<void()>& call) override { inner_.HandleCall(call); }
    void HandleDestroy() override { inner_.HandleDestroy(); }
    void HandleDestroyed() override {
      system_.Unregister(&inner_);
      inner_.HandleDestroyed();
    }

   private:
    ObservedWindowSystem& system_;
    const int templateId_;
    platform::ui::DialogHost& inner_;
  };

 public:
  ObservedWindowSystem(platform::ui::WindowSystem& inner, WindowSystemObserver& observer)
      : inner_(inner), observer_(observer) {}

  using WindowHandle = platform::ui::WindowHandle;
  using ListKind = platform::ui::ListKind;

  // The dialog's host gets HandleCommand(`controlId`, `event`) on the
  // dialog's thread, as when the user presses a button; from another
  // thread it returns once the command has been handled. False when the
  // dialog is not one that runs through this window system.
  bool SendCommand(WindowHandle dialog, int controlId, platform::ui::CommandEvent event) {
    return inner_.SendCall(dialog, [this, dialog, controlId, event] {
      // Looked up on the dialog's thread, where the dialog cannot end
      // meanwhile.
      if (platform::ui::DialogHost* host = HostOf(dialog)) host->HandleCommand(controlId, event);
    });
  }

  const platform::ui::ResourceModule& ProgramResources() override { return inner_.ProgramResources(); }
  platform::ui::DialogResult RunModalDialog(int templateId, WindowHandle owner,
                                            platform::ui::DialogHost& host) override {
    ObservedHost observed(*this, templateId, host);
    return inner_.RunModalDialog(templateId, owner, observed);
  }
  bool EndDialog(WindowHandle dialog, platform::ui::DialogResult result) override {
    return inner_.EndDialog(dialog, result);
  }
  bool SendCall(WindowHandle window, const std::function<void()>& call) override {
    return inner_.SendCall(window, call);
  }
  bool PostNotice(WindowHandle window, platform::ui::NoticeId notice) override {
    observer_.NoticePosted(window, notice);
    return inner_.PostNotice(window, notice);
  }
  bool WaitAnsweringSentMessages(const std::function<bool()>& wait) override {
    return inner_.WaitAnsweringSentMessages(wait);
  }
  bool Exists(WindowHandle window) override { return inner_.Exists(window); }
  bool IsDialogOfProcess(WindowHandle window, std::uint32_t processId) override {
    return inner_.IsDialogOfProcess(window, processId);
  }
  bool SetTimer(WindowHandle window, platform::ui::TimerId id, std::uint32_t intervalMs) override {
    return inner_.SetTimer(window, id, intervalMs);
  }
  void KillTimer(WindowHandle window, platform::ui::TimerId id) override { inner_.KillTimer(window, id); }
  WindowHandle DialogItem(WindowHandle dialog, int id) override { return inner_.DialogItem(dialog, id); }
  int ControlId(WindowHandle control) override { return inner_.ControlId(control); }
  std::vector<WindowHandle> Children(WindowHandle window) override { return inner_.Children(window); }
  std::u16string Text(WindowHandle window) override { return inner_.Text(window); }
  void SetText(WindowHandle window, std::u16string_view text) override { inner_.SetText(window, text); }
  void Enable(WindowHandle window, bool enable) override { inner_.Enable(window, enable); }
  void Show(WindowHandle window, platform::ui::ShowCommand command) override { inner_.Show(window, command); }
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
  void SetIcons(WindowHandle window, const platform::ui::IconImages& icons) override { inner_.SetIcons(window, icons); }
  void SelectText(WindowHandle edit, int start, int end) override { inner_.SelectText(edit, start, end); }
  void SelectTextEnd(WindowHandle edit) override { inner_.SelectTextEnd(edit); }
  void ReplaceSelection(WindowHandle edit, std::u16string_view text) override {
    inner_.ReplaceSelection(edit, text);
    observer_.SelectionReplaced(edit);
  }
  void ScrollCaretIntoView(WindowHandle edit) override {
    inner_.ScrollCaretIntoView(edit);
    observer_.CaretScrolledIntoView(edit);
  }
  void LimitText(WindowHandle edit, int characters) override { inner_.LimitText(edit, characters); }
  bool IsChecked(WindowHandle button) override { return inner_.IsChecked(button); }
  void SetChecked(WindowHandle button, bool checked) override { inner_.SetChecked(button, checked); }
  int AddItem(WindowHandle list, ListKind kind, std::u16string_view text) override {
    return inner_.AddItem(list, kind, text);
  }
  int InsertItem(WindowHandle list, ListKind kind, int position, std::u16string_view text) override {
    return inner_.InsertItem(list, kind, position, text);
  }
  bool DeleteItem(WindowHandle list, ListKind kind, int position) override {
    return inner_.DeleteItem(list, kind, position);
  }
  int ItemCount(WindowHandle list, ListKind kind) override { return inner_.ItemCount(list, kind); }
  std::u16string ItemText(WindowHandle list, ListKind kind, int position) override {
    return inner_.ItemText(list, kind, position);
  }
  int SelectedItem(WindowHandle list, ListKind kind) override { return inner_.SelectedItem(list, kind); }
  void SelectItem(WindowHandle list, ListKind kind, int position) override { inner_.SelectItem(list, kind, position); }
  int FindItem(WindowHandle list, ListKind kind, std::u16string_view text, platform::ui::ItemMatch match) override {
    return inner_.FindItem(list, kind, text, match);
  }
  void SetClientSize(WindowHandle window, platform::ui::Size size) override { inner_.SetClientSize(window, size); }
  void Move(WindowHandle window, platform::ui::Rect rect, bool repaint) override { inner_.Move(window, rect, repaint); }
  platform::ui::FontHandle NewFont(const platform::ui::FontDescription& font) override { return inner_.NewFont(font); }
  void DeleteFont(platform::ui::FontHandle font) override { inner_.DeleteFont(font); }
  platform::ui::FontHandle Font(WindowHandle window) override { return inner_.Font(window); }
  void SetFont(WindowHandle window, platform::ui::FontHandle font, bool redraw) override {
    inner_.SetFont(window, font, redraw);
  }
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
  void Register(WindowHandle dialog, platform::ui::DialogHost* host) {
    std::lock_guard lock(mutex_);
    hosts_[dialog] = host;
  }
  void Unregister(platform::ui::DialogHost* host) {
    std::lock_guard lock(mutex_);
    std::erase_if(hosts_, [&](const auto& entry) { return entry.second == host; });
  }
  platform::ui::DialogHost* HostOf(WindowHandle dialog) {
    std::lock_guard lock(mutex_);
    const auto found = hosts_.find(dialog);
    return found == hosts_.end() ? nullptr : found->second;
  }

  platform::ui::WindowSystem& inner_;
  WindowSystemObserver& observer_;
  std::mutex mutex_;
  // The hosts of the dialogs running through this system, by window.
  std::map<WindowHandle, platform::ui::DialogHost*> hosts_;
};
