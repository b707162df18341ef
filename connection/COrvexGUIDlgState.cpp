// How the connection window applies the moves of its state
// (ConnectionTransitions.h) and shows the state (title, window icons,
// notification-area icon), and the two events that bring it forward: the
// notification-area icon's events and a second start of the program.
#include <optional>

#include "connection/COrvexGUIDlg.h"
#include "connection/StateIcon.h"
#include "platform/ui/WindowSystem.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;

namespace {

// The notification-area events that bring the window forward: the context
// menu key, a left or right button press, and the icon selected with the
// mouse or the keyboard. Moves, releases, double clicks and balloon events
// do nothing.
constexpr ui::TrayEvent kShowingEvents[] = {ui::TrayEvent::ContextMenu, ui::TrayEvent::LeftButtonDown,
                                            ui::TrayEvent::RightButtonDown, ui::TrayEvent::Select,
                                            ui::TrayEvent::KeySelect};

}  // namespace

void COrvexGUIDlg::Apply(ConnectionEvent event) {
  if (closed_) return;
  const std::optional<ConnectionMove> move = NextMove(state_, event);
  if (!move) return;
  // The state is taken before anything that can fail: whatever the window
  // then fails to show, its button acts from the new state.
  state_ = move->next;
  using Effects = ConnectionEffects;
  const Effects& effects = move->effects;
  if (effects.buttonText != Effects::Text::Keep)
    connectButton_.SetText(effects.buttonText == Effects::Text::Connect ? connectText_ : disconnectText_);
  if (effects.button != Effects::Use::Keep) connectButton_.Enable(effects.button == Effects::Use::Enable);
  if (effects.log == Effects::Log::Restart) ResetLog(LoadText(effects.logLine));
  if (effects.log == Effects::Log::Append) AppendLog(LoadText(effects.logLine));
  if (effects.icon) ShowState(*move);
  if (effects.window == Effects::Show::Hide) HideToIcon();
  if (effects.window == Effects::Show::InFront) BringForward();
  if (effects.window == Effects::Show::Close) {
    closed_ = true;
    EndDialog(ui::CommandId::Cancel);
  }
  if (effects.child == Effects::Child::Start) Connect();
  if (effects.child == Effects::Child::AskToEnd) StopChild();
  if (effects.child == Effects::Child::EndNow) EndChild(kSessionEndWaitMs);
}

void COrvexGUIDlg::HideToIcon() {
  // Hidden, the window has no taskbar button: without the icon the user
  // could not bring it back.
  hideWithIcon_ = !icon_.Shown();
  if (!hideWithIcon_) Self().Hide();
}

void COrvexGUIDlg::BringForward() {
  hideWithIcon_ = false;
  Self().ShowInFront();
}

void COrvexGUIDlg::AfterIconShown() {
  if (!hideWithIcon_ || !icon_.Shown()) return;
  hideWithIcon_ = false;
  Self().Hide();
}

void COrvexGUIDlg::ShowState(const ConnectionMove& move) {
  Self().SetText(FormatText(move.shown.title, connectionName_));
  ShowIcons(move.shown.icon);
  ShowStateIcon(move.shown, *move.effects.icon, move.balloon);
}

void COrvexGUIDlg::ShowStateIcon(const ConnectionStateInfo& shown, ui::NotifyIconAction action, bool balloon) {
  const ui::IconHandle icon = ui::CurrentWindowSystem().LoadIconResource(shown.icon).smallIcon;
  // The title and window icons show the state whether or not the
  // notification area takes the icon; TrayIcon tries the add again.
  icon_.Show(action, StateIconRecord(Handle(), icon, FormatText(shown.title, connectionName_), balloon));
}

void COrvexGUIDlg::OnTrayEvent(ui::TrayEvent event) {
  for (const ui::TrayEvent showing : kShowingEvents) {
    if (event == showing) {
      BringForward();
      break;
    }
  }
}

void COrvexGUIDlg::OnShowRunning() { BringForward(); }

// The shell has restarted and lost the icon, or has just started (at
// logon, after an add that found none); while connected the window is
// hidden, so without the icon the user could not reach it. The icon comes
// back as the state shows it now, without a balloon: nothing has changed.
void COrvexGUIDlg::OnNotificationAreaCreated() {
  if (closed_) return;
  ShowStateIcon(StateInfo(state_), ui::NotifyIconAction::Add, false);
  AfterIconShown();
}

}  // namespace orvex
