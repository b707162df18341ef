#pragma once
// The window system behind the dialog framework: the typed window, control,
// font, message-box and notification-area operations that the program's
// dialogs need, and the typed events it hands back (DialogHost). Two
// implementations exist: the real one on Windows (platform/ui/win32) and
// an in-memory one for tests on both builds (platform/ui/headless). Message
// numbers and message parameters are theirs alone; everything above this
// interface is written once.
//
// Every dialog, control and font goes through the window system that is
// current (UseWindowSystem): the program installs the real one at start-up,
// a test installs the in-memory one. What only tests read back is not here
// but in WindowInspection.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/DialogHost.h"
#include "platform/ui/NotifyIcon.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/Types.h"

namespace platform::ui {

enum class ShowCommand { Hide, Show };

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // --- dialogs and threads ---

  // The module whose dialog templates RunModalDialog builds from.
  virtual const ResourceModule& ProgramResources() = 0;
  // Creates the dialog of template `templateId` from the program's
  // resources, runs it modally on the calling thread until EndDialog, then
  // destroys it. Gives the EndDialog result, or -1 when the dialog could
  // not be created.
  virtual DialogResult RunModalDialog(int templateId, WindowHandle owner, DialogHost& host) = 0;
  // Makes the modal loop of `dialog` end with `result` once the current
  // event has been handled.
  virtual bool EndDialog(WindowHandle dialog, DialogResult result) = 0;
  // Runs `call` on the thread of `window` (through its host's HandleCall) and
  // returns once it has run; on that thread itself it runs at once. Other
  // calls and events sent to this thread's own windows are handled while
  // it waits. False when the window does not exist, or ceases to before
  // its thread took the call: `call` has then not run.
  virtual bool SendCall(WindowHandle window, const std::function<void()>& call) = 0;
  // Queues `notice` for the host of `window`, a window of this process or
  // of another process of this user, and returns at once; false when it
  // could not be queued. Notices come after the events queued before them.
  virtual bool PostNotice(WindowHandle window, NoticeId notice) = 0;
  // Runs `wait` (a blocking wait for something outside the window system,
  // with a time-out of its own) and gives its result. Meanwhile the calling
  // thread goes on running the calls that other threads send to its
  // windows, so that a thread blocked in SendCall can go on and bring about
  // what is awaited. Posted notices and input stay queued.
  virtual bool WaitAnsweringSentMessages(const std::function<bool()>& wait) = 0;
  virtual bool Exists(WindowHandle window) = 0;
  // True when `window` is a dialog made by the process `processId`: a
  // handle read from elsewhere may have come to name another program's
  // window since (its dialog closed and the handle was reused).
  virtual bool IsDialogOfProcess(WindowHandle window, std::uint32_t processId) = 0;

  // Makes HandleTimer(`id`) reach the host of `window` every `intervalMs`
  // until KillTimer or the window's end; setting a timer that exists
  // starts its interval again. The event comes only when the window's
  // thread has nothing else to handle, and a timer that missed several
  // intervals comes once. False when the timer could not be set.
  virtual bool SetTimer(WindowHandle window, TimerId id, std::uint32_t intervalMs) = 0;
  virtual void KillTimer(WindowHandle window, TimerId id) = 0;

  // --- windows ---

  // The control of `dialog` with control id `id` (the first in child order).
  virtual WindowHandle DialogItem(WindowHandle dialog, int id) = 0;
  virtual int ControlId(WindowHandle control) = 0;
  // The child windows of `window` in child order: the order of the
  // template's records for a dialog's controls.
  virtual std::vector<WindowHandle> Children(WindowHandle window) = 0;

  virtual std::u16string Text(WindowHandle window) = 0;
  virtual void SetText(WindowHandle window, std::u16string_view text) = 0;
  virtual void Enable(WindowHandle window, bool enable) = 0;
  virtual void Show(WindowHandle window, ShowCommand command) = 0;
  // Makes `window` the foreground window; false when the platform refused
  // (another program's window keeps the user's input, as when the user is
  // working in it and this process was not allowed to take it).
  virtual bool BringToForeground(WindowHandle window) = 0;
  // Lets the process that owns `window` take the foreground once, as this
  // process may (a program the user has just started). False when the
  // platform refused, e.g. because this process may not take it either.
  virtual bool AllowForeground(WindowHandle window) = 0;
  // Flashes the taskbar button of `window` until the user activates it:
  // what a window does when it wanted to come to the front and may not.
  virtual void FlashUntilActivated(WindowHandle window) = 0;
  virtual void Focus(WindowHandle window) = 0;
  // The big and the small icon of a window's caption and taskbar button.
  virtual void SetIcons(WindowHandle window, const IconImages& icons) = 0;

  // --- edit controls ---

  // Selects characters [start, end); end -1 means to the end of the text.
  virtual void SelectText(WindowHandle edit, int start, int end) = 0;
  // Puts the caret after the last character, with nothing selected.
  virtual void SelectTextEnd(WindowHandle edit) = 0;
  // Replaces the selection (or inserts at the caret); not undoable.
  virtual void ReplaceSelection(WindowHandle edit, std::u16string_view text) = 0;
  virtual void ScrollCaretIntoView(WindowHandle edit) = 0;
  // The most characters the user may type (text set by the program is not
  // limited); 0 allows as many as the control can hold.
  virtual void LimitText(WindowHandle edit, int characters) = 0;

  // --- check boxes ---

  virtual bool IsChecked(WindowHandle button) = 0;
  virtual void SetChecked(WindowHandle button, bool checked) = 0;

  // --- item lists; positions count from 0, -1 stands for "none" ---

  // Adds `text` where the list's sort style puts it (at the end of an
  // unsorted list). Gives its position, or -1.
  virtual int AddItem(WindowHandle list, ListKind kind, std::u16string_view text) = 0;
  // Inserts `text` at `position` (-1: at the end); the sort style does not
  // move it. Gives its position, or -1.
  virtual int InsertItem(WindowHandle list, ListKind kind, int position, std::u16string_view text) = 0;
  virtual bool DeleteItem(WindowHandle list, ListKind kind, int position) = 0;
  virtual int ItemCount(WindowHandle list, ListKind kind) = 0;
  // The item's text; empty for a position that holds none.
  virtual std::u16string ItemText(WindowHandle list, ListKind kind, int position) = 0;
  virtual int SelectedItem(WindowHandle list, ListKind kind) = 0;
  // Selects item `position`; -1, or a position past the end, clears the
  // selection.
  virtual void SelectItem(WindowHandle list, ListKind kind, int position) = 0;
  // The first item, from the top, whose text matches `text`; -1 when none.
  virtual int FindItem(WindowHandle list, ListKind kind, std::u16string_view text, ItemMatch match) = 0;

  // --- geometry and fonts ---

  // Geometry in pixels. Sizes `window` so that its client area is `size`,
  // the client area's top-left corner staying where it is; the frame
  // around it is the one the window's own style and menu bar give.
  virtual void SetClientSize(WindowHandle window, Size size) = 0;
  // Moves and sizes `window` to `rect`: a control's rectangle in its
  // parent's client coordinates, a top-level window's on the screen.
  virtual void Move(WindowHandle window, Rect rect, bool repaint) = 0;

  virtual FontHandle NewFont(const FontDescription& font) = 0;
  virtual void DeleteFont(FontHandle font) = 0;
  virtual FontHandle Font(WindowHandle window) = 0;
  virtual void SetFont(WindowHandle window, FontHandle font, bool redraw) = 0;
  // Selects `font` into a drawing context of `window`, reads its character
  // height and the width of `sample`, and restores the context.
  virtual FontMeasure MeasureFont(WindowHandle window, FontHandle font, std::string_view sample) = 0;

  // --- icons, message boxes, the notification area ---

  // Loads icon resource `id` at the platform's big and small icon sizes,
  // each from the resource's image made for that size; the platform keeps
  // them for the life of the process.
  virtual IconImages LoadIconResource(int id) = 0;
  // Shows a message box owned by `owner` and gives the command id of the
  // answer. `style` holds MessageBoxStyle bits.
  virtual int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                             std::uint32_t style) = 0;
  // Adds, changes or removes a notification-area icon. With
  // NotifyIconFlag::Message its events reach its owner's host as
  // HandleTrayEvent, the keyboard's as the mouse's, whatever form the platform
  // delivers them in. The owner's host also gets HandleNotificationAreaCreated
  // whenever the notification area has been created anew.
  virtual bool NotifyIcon(NotifyIconAction action, const NotifyIconRecord& record) = 0;
};

// The window system the framework uses. Throws std::logic_error when none
// has been installed.
WindowSystem& CurrentWindowSystem();

// Installs a window system for as long as it lives and restores the one
// before afterwards. Install it before any dialog or worker thread starts.
class UseWindowSystem {
 public:
  explicit UseWindowSystem(WindowSystem& system);
  UseWindowSystem(const UseWindowSystem&) = delete;
  UseWindowSystem& operator=(const UseWindowSystem&) = delete;
  ~UseWindowSystem();

 private:
  WindowSystem* previous_;
};

}  // namespace platform::ui
