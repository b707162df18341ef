#pragma once
// The window system behind the dialog framework: the small set of window,
// font, message-box and notification-area operations that the program's
// dialogs need. Two implementations exist: the real one on Windows
// (platform/win32/ui) and an in-memory one for tests on both builds
// (platform/headless). Everything above this interface is written once.
//
// Every dialog, control and font goes through the window system that is
// current (UseWindowSystem): the program installs the real one at start-up,
// a test installs the in-memory one.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/ui/Messages.h"
#include "platform/ui/NotifyIcon.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/Types.h"

namespace platform::ui {

// What runs a dialog: the window system hands it every message of its
// dialog window, from the creation message to the last one.
class DialogHost {
 public:
  // Handles one message of `dialog`; gives false to leave it to the
  // platform's default handling. `result` is what the sender gets (for
  // Msg::InitDialog: true when the platform should set the focus).
  virtual bool HandleDialogMessage(WindowHandle dialog, MessageId message, WParam wParam, LParam lParam,
                                   MessageResult& result) = 0;

 protected:
  ~DialogHost() = default;
};

enum class ShowCommand { Hide, Show };

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The module whose dialog templates RunModalDialog builds from.
  virtual const ResourceModule& ProgramResources() = 0;

  // Creates the dialog of template `templateId` from the program's
  // resources, runs it modally on the calling thread until EndDialog, then
  // destroys it. Gives the EndDialog result, or -1 when the dialog could
  // not be created.
  virtual MessageResult RunModalDialog(int templateId, WindowHandle owner, DialogHost& host) = 0;
  // Makes the modal loop of `dialog` end with `result` once the current
  // message has been handled.
  virtual bool EndDialog(WindowHandle dialog, MessageResult result) = 0;

  // Sends a message and waits for its result. From a thread other than the
  // window's own, it blocks until the window's thread has handled it; a
  // window that is gone gives 0.
  virtual MessageResult Send(WindowHandle window, MessageId message, WParam wParam, LParam lParam) = 0;
  // Queues a message for the window's thread and returns at once; false
  // when the window does not exist.
  virtual bool Post(WindowHandle window, MessageId message, WParam wParam, LParam lParam) = 0;
  // Runs `wait` (a blocking wait for something outside the window system,
  // with a time-out of its own) and gives its result. Meanwhile the calling
  // thread goes on handling the messages that other threads send to its
  // windows, so that a thread blocked in such a send can go on and bring
  // about what is awaited. Posted messages stay queued.
  virtual bool WaitAnsweringSentMessages(const std::function<bool()>& wait) = 0;

  virtual bool Exists(WindowHandle window) = 0;

  // Makes Msg::Timer with wParam `id` reach `window` every `intervalMs`
  // until KillTimer or the window's end; setting a timer that exists
  // starts its interval again. The message comes only when the window's
  // thread has nothing else to handle, and a timer that missed several
  // intervals comes once. False when the timer could not be set.
  virtual bool SetTimer(WindowHandle window, TimerId id, std::uint32_t intervalMs) = 0;
  virtual void KillTimer(WindowHandle window, TimerId id) = 0;
  // The control of `dialog` with control id `id` (the first in child order).
  virtual WindowHandle DialogItem(WindowHandle dialog, int id) = 0;
  virtual int ControlId(WindowHandle control) = 0;
  virtual WindowHandle FirstChild(WindowHandle window) = 0;
  virtual WindowHandle NextSibling(WindowHandle window) = 0;

  virtual void Enable(WindowHandle window, bool enable) = 0;
  virtual bool IsEnabled(WindowHandle window) = 0;
  virtual void Show(WindowHandle window, ShowCommand command) = 0;
  virtual bool IsVisible(WindowHandle window) = 0;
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

  // Geometry in pixels. ChildRect is a control's rectangle in its parent's
  // client coordinates.
  virtual Rect ClientRect(WindowHandle window) = 0;
  virtual Point ClientToScreen(WindowHandle window, Point point) = 0;
  virtual Rect ChildRect(WindowHandle child) = 0;
  // The outer rectangle of a window whose client area is `client`.
  virtual Rect OuterRect(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) = 0;
  virtual void Move(WindowHandle window, Rect rect, bool repaint) = 0;

  virtual FontHandle NewFont(const FontDescription& font) = 0;
  virtual void DeleteFont(FontHandle font) = 0;
  // Selects `font` into a drawing context of `window`, reads its character
  // height and the width of `sample`, and restores the context.
  virtual FontMeasure MeasureFont(WindowHandle window, FontHandle font, std::string_view sample) = 0;

  // Loads icon resource `id` at the platform's big and small icon sizes,
  // each from the resource's image made for that size; the platform keeps
  // them for the life of the process.
  virtual IconImages LoadIconResource(int id) = 0;

  // Shows a message box owned by `owner` and gives the command id of the
  // answer. `style` holds MessageBoxStyle bits.
  virtual int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                             std::uint32_t style) = 0;

  // Adds, changes or removes a notification-area icon. An icon's events
  // reach its owner as `record.callbackMessage` with wParam the icon id and
  // lParam the event (a mouse message, Msg::ContextMenu, or one of
  // NotifyIconEvent), whatever form the platform delivers them in; the
  // keyboard reaches the icon as it does the mouse. Its owner also gets
  // Msg::NotificationAreaCreated whenever the notification area has been
  // created anew.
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
