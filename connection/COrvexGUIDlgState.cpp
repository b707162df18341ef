// How the connection window shows its state (title, window icons,
// notification-area icon), and the two messages that bring it forward: the
// notification-area icon's events and a second start of the program.
#include "connection/COrvexGUIDlg.h"
#include "connection/StateIcon.h"
#include "platform/ui/WindowSystem.h"
#include "text/Texts.h"

using namespace platform::ui;

namespace {

// The notification-area events that bring the window forward: the context
// menu key, a left or right button press, and the icon selected with the
// mouse or the keyboard. Moves, releases, double clicks and balloon events
// do nothing.
constexpr LParam kShowingEvents[] = {Msg::ContextMenu, Msg::LeftButtonDown, Msg::RightButtonDown,
                                     NotifyIconEvent::Select, NotifyIconEvent::KeySelect};

}  // namespace

void COrvexGUIDlg::SetState(StringId state, bool balloon, NotifyIconAction action) {
  state_ = state;
  const std::u16string title = FormatText(state, connectionName_);
  Self().SetText(title);
  const IconImages& icons = IconOf(state);
  Self().SetIcons(icons);
  // A notification area that cannot take the icon is not noticed: the
  // title and window icons show the state regardless.
  CurrentWindowSystem().NotifyIcon(action, StateIconRecord(Handle(), icons.smallIcon, title, balloon));
}

const IconImages& COrvexGUIDlg::IconOf(StringId state) const {
  if (state == TextId::TitleIdle || state == TextId::TitleDisconnected) return idleIcon_;
  if (state == TextId::TitleConnected) return connectedIcon_;
  return busyIcon_;
}

MessageResult COrvexGUIDlg::OnTrayNotify(WParam, LParam event) {
  for (const LParam showing : kShowingEvents) {
    if (event == showing) {
      Self().ShowInFront();
      break;
    }
  }
  return 0;
}

MessageResult COrvexGUIDlg::OnShowRunning(WParam, LParam lParam) {
  if (lParam == 0) Self().ShowInFront();
  return 0;
}

// The shell has restarted and lost the icon; while connected the window is
// hidden, so without the icon the user could not reach it. The icon comes
// back as the state shows it now, without a balloon: nothing has changed.
MessageResult COrvexGUIDlg::OnNotificationAreaCreated(WParam, LParam) {
  const std::u16string title = FormatText(state_, connectionName_);
  const NotifyIconRecord record = StateIconRecord(Handle(), IconOf(state_).smallIcon, title, false);
  CurrentWindowSystem().NotifyIcon(NotifyIconAction::Add, record);
  return 0;
}
