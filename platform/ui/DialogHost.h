#pragma once
// The typed events a window system hands to the dialog it runs, each on the
// dialog's own thread, from its initialisation to its last moment.
#include <cstdint>
#include <functional>

#include "platform/ui/Types.h"

namespace platform::ui {

// What happened to the control that sent a command.
enum class CommandEvent {
  // A button was pressed (also Enter for the default button, Esc and the
  // close box for Cancel), a menu item chosen.
  Clicked,
  // The user picked another item of a list or drop-down list.
  SelectionChanged,
  // Anything else a control reports (focus, edits, ...).
  Other,
};

// What the user did to a notification-area icon. The shell reports a
// click as the button's press and release and then Select; a right click
// ends with ContextMenu; the keyboard gives KeySelect (Space or Enter) and
// ContextMenu (the context-menu key or Shift+F10).
enum class TrayEvent {
  MouseMove,
  LeftButtonDown,
  LeftButtonUp,
  LeftDoubleClick,
  RightButtonDown,
  RightButtonUp,
  ContextMenu,
  Select,
  KeySelect,
  BalloonShown,
  BalloonHidden,
  BalloonTimedOut,
  BalloonClicked,
  // An event this list does not name.
  Other,
};

class DialogHost {
 public:
  // The dialog window and its controls exist. True: the platform puts the
  // focus on the first control that takes it.
  virtual bool HandleInit(WindowHandle dialog) = 0;
  virtual void HandleCommand(int controlId, CommandEvent event) = 0;
  // A notice posted with WindowSystem::PostNotice.
  virtual void HandleNotice(NoticeId notice) = 0;
  virtual void HandleTimer(TimerId timer) = 0;
  // An event of the dialog's notification-area icon `iconId`.
  virtual void HandleTrayEvent(std::uint32_t iconId, TrayEvent event) = 0;
  // The shell's notification area has been created anew (after the shell
  // restarted): every icon it showed is gone and must be added again.
  virtual void HandleNotificationAreaCreated() = 0;
  // The user's session ends (sign-off, shut-down), or an installer closes
  // the program to replace its files (the Restart Manager): once this
  // returns the process may end at any moment, its windows not destroyed,
  // and the platform gives it only seconds in all.
  virtual void HandleSessionEnd() = 0;
  // Runs what another thread handed over with WindowSystem::SendCall.
  virtual void HandleCall(const std::function<void()>& call) = 0;
  // The window is being destroyed; its controls still exist.
  virtual void HandleDestroy() = 0;
  // The window is gone; nothing reaches the host after this.
  virtual void HandleDestroyed() = 0;

 protected:
  ~DialogHost() = default;
};

}  // namespace platform::ui
