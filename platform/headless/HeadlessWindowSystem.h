#pragma once
// The in-memory window system for tests, on both builds. Dialogs are built
// from the same compiled templates as on Windows, their controls keep
// text, enabled, visible, selection and check state, every thread that
// runs a dialog has a message queue, and Send from another thread waits
// until the window's thread has handled the message. Message boxes and the
// notification-area icon are recorded; a test answers the boxes.
//
// Fonts have fixed, simple metrics (HeadlessMetrics.h), so a layout
// computed from them can be checked to the pixel. The screen has 96 dots
// per inch unless a test sets another value.
//
// A test drives a dialog either on the dialog's own thread (WhenShown) or
// from another thread (WaitForDialog, then Send or the UserActions).
//
// Two rules of the platform that a test may switch on: the foreground can
// belong to another program, which then keeps it against this system's
// windows unless it was handed on (GiveForegroundToAnotherProgram); and the
// notification area can be created anew, losing its icons
// (RecreateNotificationArea).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/WindowMailbox.h"
#include "platform/headless/WindowState.h"
#include "platform/ui/WindowSystem.h"

namespace platform::headless {

using ui::DialogHost;
using ui::FontDescription;
using ui::FontMeasure;
using ui::LParam;
using ui::MessageId;
using ui::MessageResult;
using ui::NotifyIconAction;
using ui::NotifyIconRecord;
using ui::Point;
using ui::ShowCommand;
using ui::WParam;

struct MessageBoxRecord {
  WindowHandle owner = WindowHandle::None;
  std::u16string text;
  std::u16string caption;
  std::uint32_t style = 0;
};

struct NotifyIconCall {
  NotifyIconAction action;
  NotifyIconRecord record;
  bool succeeded;
};

class HeadlessWindowSystem final : public ui::WindowSystem, private ui::ResourceModule {
 public:
  HeadlessWindowSystem();
  ~HeadlessWindowSystem() override;

  // --- ui::WindowSystem ---
  const ui::ResourceModule& ProgramResources() override { return *this; }
  MessageResult RunModalDialog(int templateId, WindowHandle owner, DialogHost& host) override;
  bool EndDialog(WindowHandle dialog, MessageResult result) override;
  MessageResult Send(WindowHandle window, MessageId message, WParam wParam, LParam lParam) override;
  bool Post(WindowHandle window, MessageId message, WParam wParam, LParam lParam) override;
  bool WaitAnsweringSentMessages(const std::function<bool()>& wait) override;
  bool Exists(WindowHandle window) override;
  bool SetTimer(WindowHandle window, ui::TimerId id, std::uint32_t intervalMs) override;
  void KillTimer(WindowHandle window, ui::TimerId id) override;
  WindowHandle DialogItem(WindowHandle dialog, int id) override;
  int ControlId(WindowHandle control) override;
  WindowHandle FirstChild(WindowHandle window) override;
  WindowHandle NextSibling(WindowHandle window) override;
  void Enable(WindowHandle window, bool enable) override;
  bool IsEnabled(WindowHandle window) override;
  void Show(WindowHandle window, ShowCommand command) override;
  bool IsVisible(WindowHandle window) override;
  bool BringToForeground(WindowHandle window) override;
  bool AllowForeground(WindowHandle window) override;
  void FlashUntilActivated(WindowHandle window) override;
  void Focus(WindowHandle window) override;
  Rect ClientRect(WindowHandle window) override;
  Point ClientToScreen(WindowHandle window, Point point) override;
  Rect ChildRect(WindowHandle child) override;
  Rect OuterRect(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) override;
  void Move(WindowHandle window, Rect rect, bool repaint) override;
  FontHandle NewFont(const FontDescription& font) override;
  void DeleteFont(FontHandle font) override;
  FontMeasure MeasureFont(WindowHandle window, FontHandle font, std::string_view sample) override;
  ui::IconImages LoadIconResource(int id) override;
  int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                     std::uint32_t style) override;
  bool NotifyIcon(NotifyIconAction action, const NotifyIconRecord& record) override;

  // --- set-up by a test ---
  // Dots per inch of the simulated screen, used when dialogs are created.
  void SetDotsPerInch(int dotsPerInch);
  // Makes `bytes` dialog template `id`, in place of the program's own.
  void AddTemplate(int id, std::vector<std::uint8_t> bytes);
  // Runs `action` on the dialog's thread once a dialog of `templateId` has
  // been initialised and shown, before its message loop starts.
  void WhenShown(int templateId, std::function<void(WindowHandle dialog)> action);
  // The answers the next message boxes give, in order. A box with no
  // answer queued gets its default button (OK, or Yes for Yes/No).
  void QueueMessageBoxAnswer(int commandId);
  // Moves the children of `window` into the order given (all of them).
  void ReorderChildren(WindowHandle window, const std::vector<WindowHandle>& order);
  // Lets other processes of this user post `messages` to the dialogs made
  // from now on (platform/WindowMailbox.h): each dialog gets a handle whose
  // mailbox it could open, and other messages posted there are dropped.
  // Post to a handle of no window here always tries another process.
  void AcceptPostsFromOtherProcesses(std::vector<MessageId> messages);
  // The user turns to another program: its window takes the foreground,
  // and this system's windows may take it back only when the user starts
  // something here that hands it on (AllowForeground), once. Ends when one
  // of them has come to the foreground.
  void GiveForegroundToAnotherProgram();
  // The user turns to `window` (clicks it or its taskbar button): it comes
  // to the foreground whoever had it, and stops flashing.
  void ActivateByUser(WindowHandle window);
  // The shell restarts: the notification area loses every icon, then
  // posts Msg::NotificationAreaCreated to every dialog (top-level window).
  void RecreateNotificationArea();
  // Timers run on a clock of their own that only the test moves, so that a
  // test decides when a timer's message comes. Moves that clock on by
  // `elapsed`: each timer that came due gets one Msg::Timer, handled on its
  // window's thread before this returns, and its next interval starts.
  void AdvanceClock(std::chrono::milliseconds elapsed);

  // --- what a test looks at ---
  // Returns once the thread of `window` has handled every message queued
  // for it before the call, posted ones included (a sent message alone
  // would overtake them), or the window is gone. Not on that thread.
  void Flush(WindowHandle window);
  // Waits until a dialog of `templateId` runs its message loop; None when
  // none does within `timeout`.
  WindowHandle WaitForDialog(int templateId, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Waits until another thread is blocked sending a message to `window`
  // that its thread has not taken yet; false when none is within `timeout`.
  bool WaitForWaitingSender(WindowHandle window, std::chrono::milliseconds timeout);
  std::optional<WindowState> State(WindowHandle window) const;
  std::vector<WindowHandle> Children(WindowHandle window) const;
  std::vector<MessageBoxRecord> MessageBoxes() const;
  std::vector<NotifyIconCall> NotifyIconCalls() const;
  // The icon the notification area shows for (`owner`, `iconId`) now.
  std::optional<NotifyIconRecord> NotifyIconOf(WindowHandle owner, std::uint32_t iconId = 0) const;
  std::optional<FontDescription> Font(FontHandle font) const;
  // Fonts created and not yet deleted, and deletions of unknown fonts.
  int LiveFontCount() const;
  int BadFontDeletes() const;
  WindowHandle ForegroundWindow() const;
  // Timers set and not killed; a destroyed window's timers end with it.
  int LiveTimerCount() const;
  WindowHandle FocusedWindow() const;

 private:
  struct Window {
    WindowState state;
    std::vector<WindowHandle> children;
    DialogHost* host = nullptr;
    int templateId = 0;
    bool hasMenu = false;
    bool running = false;
    bool ended = false;
    MessageResult endResult = 0;
    // The font the dialog was created with; deleted with the dialog.
    FontHandle ownFont = FontHandle::None;
  };
  struct Timer {
    std::chrono::milliseconds interval;
    std::chrono::milliseconds due;
  };
  using TimerKey = std::pair<WindowHandle, ui::TimerId>;
  struct SentMessage;
  struct ThreadQueue;
  struct FlushMark;
  using Lock = std::unique_lock<std::mutex>;

  std::span<const std::uint8_t> DialogTemplate(int id) const override;

  // All of these expect mutex_ held.
  std::span<const std::uint8_t> TemplateBytes(int id) const;
  Window* Find(WindowHandle handle);
  const Window* Find(WindowHandle handle) const;
  ThreadQueue& QueueOf(std::thread::id thread);
  WindowHandle CreateDialogWindows(int templateId, DialogHost& host);
  WindowHandle AddWindow(WindowState state, DialogHost* host);
  Point ClientOrigin(const Window& window) const;
  void DestroyWindows(WindowHandle dialog, Lock& lock);
  void FailMessagesTo(WindowHandle handle);
  WindowHandle NewHandle(WindowKind kind);

  // Handles one message on the window's own thread.
  MessageResult Dispatch(WindowHandle window, MessageId message, WParam wParam, LParam lParam);
  MessageResult DefaultProcedure(WindowHandle window, MessageId message, WParam wParam, LParam lParam);
  // Handles one queued message (sent ones first; posted ones only when
  // `includePosted`); false when there was none.
  bool HandleOneQueued(ThreadQueue& queue, Lock& lock, bool includePosted);

  mutable std::mutex mutex_;
  std::condition_variable dialogsChanged_;
  std::condition_variable sentQueued_;
  std::map<WindowHandle, std::unique_ptr<Window>> windows_;
  std::map<std::thread::id, std::unique_ptr<ThreadQueue>> queues_;
  std::map<FontHandle, FontDescription> fonts_;
  std::map<int, std::vector<std::uint8_t>> templates_;
  std::map<int, std::function<void(WindowHandle)>> whenShown_;
  std::deque<int> messageBoxAnswers_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<NotifyIconCall> notifyIconCalls_;
  std::map<std::pair<WindowHandle, std::uint32_t>, NotifyIconRecord> notifyIcons_;
  std::vector<MessageId> acceptedFromOtherProcesses_;
  std::map<WindowHandle, std::unique_ptr<WindowMailbox>> mailboxes_;
  std::map<TimerKey, Timer> timers_;
  std::chrono::milliseconds clock_{0};
  std::uintptr_t nextHandle_ = 0x1000;
  int dotsPerInch_ = 96;
  int badFontDeletes_ = 0;
  WindowHandle foreground_ = WindowHandle::None;
  // GiveForegroundToAnotherProgram: the foreground is another program's,
  // and whether it has been handed on to this system's windows.
  bool anotherProgramInFront_ = false;
  bool foregroundHandedOn_ = false;
  WindowHandle focus_ = WindowHandle::None;
};

}  // namespace platform::headless
