#pragma once
// One connection window (COrvexGUIDlg) on its own thread, as the program
// runs it, on the window system of a test's case (the in-memory one, or
// the real one under wine), watched through the window system: what it
// hands the notification area, what reaches its log box. The test plays
// the runner's reader thread by handing it output lines.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "connection/COrvexGUIDlg.h"
#include "connection/LogBox.h"
#include "platform/CodePage.h"
#include "platform/ui/EditControl.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/ObservedWindowSystem.h"
#include "tests/support/WindowSystemCases.h"

namespace orvex {

namespace log_window {

namespace ui = platform::ui;

// Longer than any batch waits.
inline constexpr std::chrono::milliseconds kLongestInterval{LogBox::kLongestIntervalMs};

// An output line as the log shows it.
inline std::u16string LogLine(const std::string& line) { return platform::NarrowToWide(line) + u"\r\n"; }

// One call of the notification area, with what the window showed then.
struct Shown {
  ui::NotifyIconAction action;
  std::u16string title;
  bool balloon;
  std::u16string log;
  ui::NotifyIconRecord record;
};

// Runs one connection window on its own thread, as the program does, on the
// window system of the test's case, and watches it.
class LogWindow : private WindowSystemObserver {
 public:
  LogWindow(const WindowSystemCase& windowSystem, const WindowTestFolder& folder)
      : windows_(windowSystem), observed_(windows_.System(), *this), use_(observed_) {
    thread_ = std::thread([this, name = folder.Name(), path = folder.Folder()] {
      COrvexGUIDlg window(
          name,
          [&](ui::WindowHandle) {
            std::lock_guard lock(mutex_);
            output_ = window.NewRunnerSink();
          },
          path);
      window.DoModal();
      std::lock_guard lock(mutex_);
      ended_ = true;
      changed_.notify_all();
    });
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_for(lock, kWindowPatience, [&] { return window_ != ui::WindowHandle::None; })) return;
    }
    // In the program, lines come once the user has clicked Connect in the
    // shown window, whose modal loop has then been idle. The platform's
    // dialog loop shows a dialog at its first timer message if the loop
    // has not been idle yet; the first batch gets the window past that.
    const std::string first = "starting";
    SendLine(first);
    startLog_ = LogOnceItShows(first);
  }

  ~LogWindow() {
    if (!Ended()) Close();
    thread_.join();
  }

  bool Opened() const { return window_ != ui::WindowHandle::None; }
  ui::WindowHandle Handle() const { return window_; }
  // The log once the window is ready for the test's lines.
  const std::u16string& StartLog() const { return startLog_; }
  platform::headless::HeadlessWindowSystem* Headless() { return windows_.Headless(); }

  // As the reader thread hands over one line: returns once the window has
  // handled it.
  void SendLine(const std::string& line) const {
    const std::string_view view = line;
    SendRead({&view, 1});
  }
  // The same for the lines of one read, handed over together.
  void SendRead(std::span<const std::string_view> lines) const { output_->OnLines(lines); }
  void Click(int id) { EXPECT_TRUE(observed_.SendCommand(window_, id, ui::CommandEvent::Clicked)); }
  // The Close button while no child runs: the window ends.
  bool Close() {
    Click(ui::CommandId::Cancel);
    return WaitForEnd();
  }
  // Waits until the window's modal loop has ended; false when it did not.
  bool WaitForEnd() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWindowPatience, [&] { return ended_; });
  }

  bool Visible() const { return windows_.Inspection().IsVisible(window_); }
  ui::WindowHandle LogBoxHandle() const { return ui::CurrentWindowSystem().DialogItem(window_, IDC_LOG); }
  // The log box as it is, pending lines left out.
  std::u16string LogBoxNow() const { return ui::EditControl(LogBoxHandle()).Text(); }
  // The log box once the lines sent so far have reached it, the last of
  // them `lastLine`.
  std::u16string LogOnceItShows(const std::string& lastLine) {
    if (Headless()) {
      Headless()->AdvanceClock(kLongestInterval);
    } else {
      const std::u16string end = LogLine(lastLine);
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, kWindowPatience, [&] { return lastFlushed_.ends_with(end); });
    }
    return LogBoxNow();
  }

  std::vector<Shown> Shows() const {
    std::lock_guard lock(mutex_);
    return shows_;
  }
  // Waits until the window has called the notification area more than
  // `count` times; gives the call after the first `count`.
  std::optional<Shown> WaitForShown(std::size_t count) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kWindowPatience, [&] { return shows_.size() > count; })) return std::nullopt;
    return shows_[count];
  }
  CaseWindowSystem& Windows() { return windows_; }
  // Replace-selections and caret scrolls the log box has had.
  int Replacements() const {
    std::lock_guard lock(mutex_);
    return replacements_;
  }
  int Scrolls() const {
    std::lock_guard lock(mutex_);
    return scrolls_;
  }
  int MessageBoxes() const {
    std::lock_guard lock(mutex_);
    return messageBoxes_;
  }

 private:
  bool Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
  }

  // On the window's thread.
  void NotifyIconCalled(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) override {
    const ui::Window window(record.owner);
    const Shown shown{action, window.Text(), (record.flags & ui::NotifyIconFlag::Info) != 0,
                      ui::EditControl(ui::CurrentWindowSystem().DialogItem(record.owner, IDC_LOG)).Text(), record};
    std::lock_guard lock(mutex_);
    if (action == ui::NotifyIconAction::Add) window_ = record.owner;
    shows_.push_back(shown);
    changed_.notify_all();
  }
  void SelectionReplaced(ui::WindowHandle edit) override {
    if (ui::CurrentWindowSystem().ControlId(edit) != IDC_LOG) return;
    const std::u16string text = ui::EditControl(edit).Text();
    std::lock_guard lock(mutex_);
    ++replacements_;
    lastFlushed_ = text;
    changed_.notify_all();
  }
  void CaretScrolledIntoView(ui::WindowHandle edit) override {
    if (ui::CurrentWindowSystem().ControlId(edit) != IDC_LOG) return;
    std::lock_guard lock(mutex_);
    ++scrolls_;
  }
  std::optional<int> MessageBoxShown(ui::WindowHandle, std::u16string_view, std::u16string_view,
                                     std::uint32_t) override {
    std::lock_guard lock(mutex_);
    ++messageBoxes_;
    return ui::CommandId::Ok;
  }

  CaseWindowSystem windows_;
  ObservedWindowSystem observed_;
  ui::UseWindowSystem use_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  ui::WindowHandle window_ = ui::WindowHandle::None;
  bool ended_ = false;
  std::vector<Shown> shows_;
  int replacements_ = 0;
  int scrolls_ = 0;
  int messageBoxes_ = 0;
  std::u16string lastFlushed_;
  std::u16string startLog_;
  // The window's sink for output lines, set when the window opens.
  std::shared_ptr<RunnerSink> output_;
  std::thread thread_;
};

}  // namespace log_window

}  // namespace orvex
