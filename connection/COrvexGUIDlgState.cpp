// How the connection window shows its state (title, window icons,
// notification-area icon), and the two events that bring it forward: the
// notification-area icon's events and a second start of the program.
#include "connection/COrvexGUIDlg.h"
#include "connection/StateIcon.h"
#include "platform/ui/WindowSystem.h"
#include "text/Texts.h"

namespace orvex {

using namespace platform::ui;

namespace {

// The notification-area events that bring the window forward: the context
// menu key, a left or right button press, and the icon selected with the
// mouse or the keyboard. Moves, releases, double clicks and balloon events
// do nothing.
constexpr TrayEvent kShowingEvents[] = {TrayEvent::ContextMenu, TrayEvent::LeftButtonDown,
                                        TrayEvent::RightButtonDown, TrayEvent::Select, TrayEvent::KeySelect};

}  // namespace

void COrvexGUIDlg::SetState(ConnectionState state, NotifyIconAction action) {
  state_ = state;
  const ConnectionStateInfo& shown = StateInfo(state);
  Self().SetText(FormatText(shown.title, connectionName_));
  ShowIcons(shown.icon);
  ShowStateIcon(action, shown.balloon);
}

void COrvexGUIDlg::ShowStateIcon(NotifyIconAction action, bool balloon) {
  const ConnectionStateInfo& shown = StateInfo(state_);
  const IconHandle icon = CurrentWindowSystem().LoadIconResource(shown.icon).smallIcon;
  // A notification area that cannot take the icon is not noticed: the
  // title and window icons show the state regardless.
  CurrentWindowSystem().NotifyIcon(
      action, StateIconRecord(Handle(), icon, FormatText(shown.title, connectionName_), balloon));
}

void COrvexGUIDlg::OnTrayEvent(TrayEvent event) {
  for (const TrayEvent showing : kShowingEvents) {
    if (event == showing) {
      Self().ShowInFront();
      break;
    }
  }
}

void COrvexGUIDlg::OnShowRunning() { Self().ShowInFront(); }

// The shell has restarted and lost the icon; while connected the window is
// hidden, so without the icon the user could not reach it. The icon comes
// back as the state shows it now, without a balloon: nothing has changed.
void COrvexGUIDlg::OnNotificationAreaCreated() { ShowStateIcon(NotifyIconAction::Add, false); }

}  // namespace orvex
