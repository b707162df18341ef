#pragma once
// The in-memory window system for tests, on both builds. Dialogs are built
// from the same compiled templates as on Windows, their controls keep
// text, enabled, visible, selection, item and check state by the standard
// controls' rules (platform/ui/model), every thread that runs a dialog has
// a queue, and a call sent from another thread waits until the window's
// thread has run it. The queues keep the platform's rules that tests rely
// on: what is sent overtakes what is posted, posted events wait for a
// message loop, and a window's end fails what is still queued to it.
// Message boxes and the notification-area icon are recorded; a test
// answers the boxes.
//
// Fonts and frames have fixed, simple metrics (model/FixedMetrics.h), so a
// layout computed from them can be checked to the pixel. The screen has 96
// dots per inch unless a test sets another value.
//
// A test drives a dialog either on the dialog's own thread (WhenShown) or
// from another thread (WaitForDialog, then SendCall, SendCommand or the
// UserActions).
//
// Rules of the platform that a test may switch on: the foreground can
// belong to another program, which then keeps it against this system's
// windows unless it was handed on (GiveForegroundToAnotherProgram); the
// notification area can be created anew, losing its icons
// (RecreateNotificationArea), or fail to take icons for a while
// (FailNextIconAdds); and the user's session can end (EndSession).
//
// Its parts, each guarded by the system's one lock: the window table
// (WindowTable.h), the threads' queues (ThreadQueues.h), the timers
// (Timers.h) and the foreground (ForegroundRules.h). Its operations are
// defined by subject: a dialog's life (ModalDialogs.cpp), what is sent and
// posted (SentAndPosted.cpp), windows and geometry (WindowOperations.cpp),
// controls (ControlOperations.cpp), the foreground (Foreground.cpp), fonts,
// resources, message boxes, the notification area, and notices from other
// processes (OtherProcesses.cpp).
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
#include <vector>

#include "platform/ui/WindowInspection.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/ForegroundRules.h"
#include "platform/ui/headless/ThreadQueues.h"
#include "platform/ui/headless/Timers.h"
#include "platform/ui/headless/WindowMailbox.h"
#include "platform/ui/headless/WindowTable.h"
#include "platform/ui/model/WindowState.h"

namespace platform::headless {

namespace model = ui::model;

using ui::CommandEvent;
using ui::DialogHost;
using ui::DialogResult;
using ui::FontDescription;
using ui::FontHandle;
using ui::FontMeasure;
using ui::IconHandle;
using ui::ItemMatch;
using ui::ListKind;
using ui::NoticeId;
using ui::NotifyIconAction;
using ui::NotifyIconRecord;
using ui::Point;
using ui::Rect;
using ui::ShowCommand;
using ui::TrayEvent;
using ui::WindowHandle;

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

class HeadlessWindowSystem final : public ui::WindowSystem, public ui::WindowInspection, private ui::ResourceModule {
 public:
  HeadlessWindowSystem();
  ~HeadlessWindowSystem() override;

  // --- ui::WindowSystem ---
  const ui::ResourceModule& ProgramResources() override { return *this; }
  DialogResult RunModalDialog(int templateId, WindowHandle owner, DialogHost& host) override;
  bool EndDialog(WindowHandle dialog, DialogResult result) override;
  // A call to a window without a host (a control) is not run: false.
  bool SendCall(WindowHandle window, const std::function<void()>& call) override;
  bool PostNotice(WindowHandle window, NoticeId notice) override;
  bool WaitAnsweringSentMessages(const std::function<bool()>& wait) override;
  bool Exists(WindowHandle window) override;
  bool IsDialogOfProcess(WindowHandle window, std::uint32_t processId) override;
  bool SetTimer(WindowHandle window, ui::TimerId id, std::uint32_t intervalMs) override;
  void KillTimer(WindowHandle window, ui::TimerId id) override;
  WindowHandle DialogItem(WindowHandle dialog, int id) override;
  int ControlId(WindowHandle control) override;
  std::vector<WindowHandle> Children(WindowHandle window) override;
  std::u16string Text(WindowHandle window) override;
  void SetText(WindowHandle window, std::u16string_view text) override;
  void Enable(WindowHandle window, bool enable) override;
  void Show(WindowHandle window, ShowCommand command) override;
  bool BringToForeground(WindowHandle window) override;
  bool AllowForeground(WindowHandle window) override;
  void FlashUntilActivated(WindowHandle window) override;
  void Focus(WindowHandle window) override;
  void SetIcons(WindowHandle window, const ui::IconImages& icons) override;
  void SelectText(WindowHandle edit, int start, int end) override;
  void SelectTextEnd(WindowHandle edit) override;
  void ReplaceSelection(WindowHandle edit, std::u16string_view text) override;
  void ScrollCaretIntoView(WindowHandle edit) override;
  void LimitText(WindowHandle edit, int characters) override;
  bool IsChecked(WindowHandle button) override;
  void SetChecked(WindowHandle button, bool checked) override;
  // The item operations fail (-1, false, nothing) on a window that is not
  // a list of `kind`, as the platform's list messages mean nothing to
  // another control.
  int AddItem(WindowHandle list, ListKind kind, std::u16string_view text) override;
  int InsertItem(WindowHandle list, ListKind kind, int position, std::u16string_view text) override;
  bool DeleteItem(WindowHandle list, ListKind kind, int position) override;
  int ItemCount(WindowHandle list, ListKind kind) override;
  std::u16string ItemText(WindowHandle list, ListKind kind, int position) override;
  int SelectedItem(WindowHandle list, ListKind kind) override;
  void SelectItem(WindowHandle list, ListKind kind, int position) override;
  int FindItem(WindowHandle list, ListKind kind, std::u16string_view text, ItemMatch match) override;
  void SetClientSize(WindowHandle window, ui::Size size) override;
  void Move(WindowHandle window, Rect rect, bool repaint) override;
  FontHandle NewFont(const FontDescription& font) override;
  void DeleteFont(FontHandle font) override;
  FontHandle Font(WindowHandle window) override;
  void SetFont(WindowHandle window, FontHandle font, bool redraw) override;
  FontMeasure MeasureFont(WindowHandle window, FontHandle font, std::string_view sample) override;
  ui::IconImages LoadIconResource(int id) override;
  int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                     std::uint32_t style) override;
  bool NotifyIcon(NotifyIconAction action, const NotifyIconRecord& record) override;

  // --- ui::WindowInspection ---
  bool IsEnabled(WindowHandle window) override;
  bool IsVisible(WindowHandle window) override;
  ui::IconImages Icons(WindowHandle window) override;
  int TextLimit(WindowHandle edit) override;
  Rect ClientRect(WindowHandle window) override;
  Point ClientToScreen(WindowHandle window, Point point) override;
  Rect ChildRect(WindowHandle child) override;

  // --- input, as the platform delivers it ---
  // Runs `input` on the thread of `window` the way a message sent to it
  // runs: at once on that thread, else once that thread takes it, the
  // caller meanwhile running what is sent to its own windows. False when
  // the window is gone before: `input` has then not run.
  bool SendInput(WindowHandle window, const std::function<void()>& input);
  // The dialog's host gets HandleCommand(`controlId`, `event`) on the
  // dialog's thread (as SendInput); false when there is no such dialog.
  bool SendCommand(WindowHandle dialog, int controlId, CommandEvent event);
  // Queues the event of notification-area icon `iconId` for its owner's
  // host, as the shell posts it; false when the owner does not exist.
  bool PostTrayEvent(WindowHandle owner, std::uint32_t iconId, TrayEvent event);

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
  // Lets other processes of this user post `notices` to the dialogs made
  // from now on (platform/ui/headless/WindowMailbox.h): each dialog gets a handle whose
  // mailbox it could open, and other notices posted there are dropped.
  // PostNotice to a handle of no window here always tries another process.
  void AcceptPostsFromOtherProcesses(std::vector<NoticeId> notices);
  // The user turns to another program: its window takes the foreground,
  // and this system's windows may take it back only when the user starts
  // something here that hands it on (AllowForeground), once. Ends when one
  // of them has come to the foreground.
  void GiveForegroundToAnotherProgram();
  // The user turns to `window` (clicks it or its taskbar button): it comes
  // to the foreground whoever had it, and stops flashing.
  void ActivateByUser(WindowHandle window);
  // The shell restarts: the notification area loses every icon, then
  // posts HandleNotificationAreaCreated to every top-level dialog.
  void RecreateNotificationArea();
  // The shell cannot take icons yet (Explorer still starting at logon, or
  // too busy to answer in time): the next `count` adds fail. With
  // `takenAnyway` the shell has taken each icon all the same, as a shell
  // whose answer came too late has, and only the answer says it failed.
  void FailNextIconAdds(int count, bool takenAnyway);
  // The user's session ends (sign-off, shut-down, or an installer's
  // Restart Manager closing the program): the host of every top-level
  // dialog gets HandleSessionEnd, sent as the platform sends it, one
  // dialog after the other. Returns once each has handled it.
  void EndSession();
  // Timers run on a clock of their own that only the test moves, so that a
  // test decides when a timer's event comes. Moves that clock on by
  // `elapsed`: each timer that came due posts one HandleTimer, and its next
  // interval starts. Returns once they have been handled on their
  // windows' threads, with what was queued before them; on a window's own
  // thread it runs that queue itself, as a message loop would.
  void AdvanceClock(std::chrono::milliseconds elapsed);

  // --- what a test looks at ---
  // Returns once the thread of `window` has handled everything queued for
  // it before the call, posted events included (a sent call alone would
  // overtake them), or the window is gone. On that thread itself it
  // handles the queue, as a message loop would.
  void Flush(WindowHandle window);
  // Waits until a dialog of `templateId` runs its message loop; None when
  // none does within `timeout`.
  WindowHandle WaitForDialog(int templateId, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Waits until another thread is blocked sending a call or input to
  // `window` that its thread has not taken yet; false when none is within
  // `timeout`.
  bool WaitForWaitingSender(WindowHandle window, std::chrono::milliseconds timeout);
  std::optional<model::WindowState> State(WindowHandle window) const;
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
  using Lock = std::unique_lock<std::mutex>;

  std::span<const std::uint8_t> DialogTemplate(int id) const override;

  // All of these expect mutex_ held.
  std::span<const std::uint8_t> TemplateBytes(int id) const;
  WindowHandle CreateDialogWindows(int templateId, DialogHost& host);
  WindowHandle AddWindow(model::WindowState state, DialogHost* host);
  WindowHandle NewHandle(model::WindowKind kind);
  // Runs the dialog's HandleDestroy, takes the dialog and its controls
  // away with what is queued to them, then runs HandleDestroyed; the lock
  // is released around each.
  void DestroyWindows(WindowHandle dialog, Lock& lock);

  // These take the lock.
  // The host of a dialog; nullptr for anything else.
  DialogHost* HostOf(WindowHandle window) const;
  // Queues a posted event for `target`; false when that window does not
  // exist here.
  bool PostEvent(WindowHandle target, PostedEvent event);
  // Hands a posted event to its window's host, on the window's thread.
  void Deliver(WindowHandle target, const PostedEvent& event);

  // One lock guards everything below; the parts (WindowTable, ThreadQueues,
  // Timers, ForegroundRules) expect it held.
  mutable std::mutex mutex_;
  std::condition_variable dialogsChanged_;
  WindowTable windows_;
  ThreadQueues queues_;
  Timers timers_;
  ForegroundRules foreground_;
  std::map<FontHandle, FontDescription> fonts_;
  int badFontDeletes_ = 0;
  std::map<int, std::vector<std::uint8_t>> templates_;
  std::map<int, std::function<void(WindowHandle)>> whenShown_;
  int dotsPerInch_ = 96;
  std::deque<int> messageBoxAnswers_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<NotifyIconCall> notifyIconCalls_;
  std::map<std::pair<WindowHandle, std::uint32_t>, NotifyIconRecord> notifyIcons_;
  int failingIconAdds_ = 0;
  bool failedAddsTaken_ = false;
  std::vector<NoticeId> acceptedFromOtherProcesses_;
  std::map<WindowHandle, std::unique_ptr<WindowMailbox>> mailboxes_;
  std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace platform::headless
