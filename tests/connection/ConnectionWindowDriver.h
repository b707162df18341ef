#pragma once
// Runs one connection window (COrvexGUIDlg) on the in-memory window system,
// on a thread of its own as the program runs it, and lets a test be the
// user: type, choose, click, hand over output lines as the reader thread
// does, use the notification-area icon, start the program a second time,
// and watch what the window shows.
//
// The window system is one for the whole test program and stays installed
// until it ends, as the real one does for the program: a runner's reader
// thread may still be letting go of its runner after a test has ended.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "connection/ConnectionState.h"
#include "connection/RunnerSink.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace orvex {

// How long a wait for something that comes within milliseconds when all
// is well may take; running out means it never came.
inline constexpr std::chrono::seconds kWindowPatience{60};

class ConnectionWindowDriver {
 public:
  using WindowHandle = platform::ui::WindowHandle;
  using WindowState = platform::ui::model::WindowState;

  // One call of the notification area, with what the window showed at
  // that moment: every state change ends with one.
  struct IconCall {
    platform::ui::NotifyIconAction action;
    platform::ui::NotifyIconRecord record;
    std::u16string title;
    platform::ui::IconHandle bigIcon;
    platform::ui::IconHandle smallIcon;
    std::u16string button;
    bool buttonEnabled;
    std::u16string log;
    bool windowVisible;
  };
  struct MessageBox {
    std::u16string text;
    std::u16string caption;
    std::uint32_t style;
  };

  // Opens the window of connection `name` whose files and OpenVPN
  // executable lie in `folder`, and waits until it runs.
  ConnectionWindowDriver(std::u16string name, std::u16string folder);
  // Ends the window if it still runs (as the system would destroy it).
  ~ConnectionWindowDriver();
  ConnectionWindowDriver(const ConnectionWindowDriver&) = delete;
  ConnectionWindowDriver& operator=(const ConnectionWindowDriver&) = delete;

  bool Opened() const { return window_ != WindowHandle::None; }
  WindowHandle Window() const { return window_; }
  const std::u16string& Name() const { return name_; }
  // The thread the window runs on.
  std::thread::id WindowThread() const { return thread_.get_id(); }

  // --- the user ---
  bool Click(int id);
  bool Type(int id, const std::u16string& text);
  // Types the three fields and clicks Connect.
  bool Connect(const std::u16string& server, const std::u16string& user, const std::u16string& password);
  // Hands `line` to the window as the runner's reader thread does, from
  // the calling thread, and returns once the window has handled it.
  void DeliverLine(std::string_view line);
  // The same for the lines of one read of the child's output, handed over
  // together.
  void DeliverRead(std::span<const std::string_view> lines);
  // The notification-area icon's event, as the shell delivers it; returns
  // once the window has handled it. False when the window is gone.
  [[nodiscard]] bool Tray(platform::ui::TrayEvent event);
  // A second start of the program for this connection (or any notice);
  // returns once the window has handled it. False when the window is gone.
  [[nodiscard]] bool Notice(platform::ui::NoticeId notice);
  // Ends the modal loop from outside, as the system does when it destroys
  // the window.
  void Destroy();
  // Keeps the window's thread busy: the next time the window brings itself
  // to the front, its thread waits there until LetWindowGo.
  void HoldWindowInFront();
  bool WaitUntilWindowHeld();
  void LetWindowGo();

  // --- waiting ---
  // Waits until the window has shown `state` (after the states already
  // waited for) and has finished handling what brought it there. Gives the
  // moment it showed it: later messages may have moved the window on.
  std::optional<IconCall> WaitForState(ConnectionState state);
  // The same for whatever state the window shows next.
  std::optional<IconCall> WaitForNextState();
  // Waits until the window has shown `count` message boxes in all; false
  // when it did not within the patience.
  bool WaitForMessageBoxes(std::size_t count);
  // Waits until the window's modal loop has ended; gives its result.
  std::optional<platform::ui::DialogResult> WaitForEnd();
  // Returns once the window has handled everything sent to it before.
  void Sync();

  // --- what the window shows ---
  std::u16string Title() const;
  std::u16string Text(int id) const;
  // The log box once the lines handled so far have reached it.
  std::u16string Log() const;
  bool Enabled(int id) const;
  bool Visible() const;
  bool InFront() const;
  std::optional<WindowState> State(int id) const;
  std::optional<WindowState> WindowStateNow() const;
  std::vector<IconCall> IconCalls() const;
  std::vector<MessageBox> MessageBoxes() const;
  // The title of `state` for this window's connection.
  std::u16string TitleOf(ConnectionState state) const;
  // What the window shows now (title, button, boxes shown, log), for the
  // message of a failed wait.
  std::string Describe() const;

  // Called by the window system's observer, on the window's thread.
  void IconCalled(platform::ui::NotifyIconAction action, const platform::ui::NotifyIconRecord& record);
  void BoxShown(const MessageBox& box);
  void BroughtToFront();

  static platform::headless::HeadlessWindowSystem& System();

 private:
  template <typename Wanted>
  std::optional<IconCall> WaitForStateShowing(Wanted wanted);

  const std::u16string name_;
  const std::u16string folder_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<IconCall> iconCalls_;
  std::vector<MessageBox> boxes_;
  std::size_t statesSeen_ = 0;
  bool holdInFront_ = false;
  bool heldInFront_ = false;
  std::optional<platform::ui::DialogResult> result_;
  // The window's sink for output lines, made once the window runs.
  std::shared_ptr<RunnerSink> output_;
  std::thread thread_;
  WindowHandle window_ = WindowHandle::None;
};

}  // namespace orvex
