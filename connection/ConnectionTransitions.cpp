#include "connection/ConnectionTransitions.h"

#include <cstddef>
#include <initializer_list>

namespace orvex {

namespace {

using Effects = ConnectionEffects;
using platform::ui::NotifyIconAction;

// The window's first state; the log starts with its label.
constexpr Effects kOpening{.buttonText = Effects::Text::Connect,
                           .button = Effects::Use::Enable,
                           .log = Effects::Log::Restart,
                           .logLine = TextId::LogLabel,
                           .icon = NotifyIconAction::Add};
// The state moves only once the child runs; a Connect that refuses its
// input or cannot start the child leaves everything as it was.
constexpr Effects kStartingChild{.child = Effects::Child::Start};
constexpr Effects kShowingConnecting{
    .buttonText = Effects::Text::Disconnect, .button = Effects::Use::Enable, .icon = NotifyIconAction::Modify};
// The button waits for the child's end.
constexpr Effects kAskingToEnd{.button = Effects::Use::Disable,
                               .log = Effects::Log::Append,
                               .logLine = TextId::LogDisconnectClicked,
                               .icon = NotifyIconAction::Modify,
                               .child = Effects::Child::AskToEnd};
// No child to wait for: the button comes back.
constexpr Effects kNothingToWaitFor{.button = Effects::Use::Enable};
// Connected, the connection goes on in the notification area.
constexpr Effects kShowingConnected{.icon = NotifyIconAction::Modify, .window = Effects::Show::Hide};
constexpr Effects kShowingReconnecting{.icon = NotifyIconAction::Modify};
// The user sees the end, however it came, and can connect again.
constexpr Effects kShowingDisconnected{.buttonText = Effects::Text::Connect,
                                       .button = Effects::Use::Enable,
                                       .log = Effects::Log::Append,
                                       .logLine = TextId::LogDisconnected,
                                       .icon = NotifyIconAction::Modify,
                                       .window = Effects::Show::InFront};
constexpr Effects kRemovingIcon{.icon = NotifyIconAction::Delete};
// The session's end gives the program no time to wait for anything: the
// child is told to end as Disconnect tells it, and gets the few seconds
// there are to run its own clean-up (routes, name servers, the server told)
// before the system ends what is left; the icon goes, and the window closes
// rather than waiting to be destroyed, which may never come.
constexpr Effects kEndingWithSession{
    .icon = NotifyIconAction::Delete, .window = Effects::Show::Close, .child = Effects::Child::EndNow};

// The state a move leaves the window in; none: the state stays.
struct Transition {
  std::optional<ConnectionState> next;
  Effects effects;
};

constexpr std::optional<Transition> kNoMove;

constexpr std::optional<Transition> To(ConnectionState next, const Effects& effects) {
  return Transition{next, effects};
}
constexpr std::optional<Transition> Stay(const Effects& effects) { return Transition{std::nullopt, effects}; }

// Some of the states.
class StateSet {
 public:
  constexpr StateSet(std::initializer_list<ConnectionState> states) {
    for (const ConnectionState state : states) bits_ |= Bit(state);
  }
  constexpr bool Has(ConnectionState state) const { return (bits_ & Bit(state)) != 0; }

 private:
  static constexpr unsigned Bit(ConnectionState state) { return 1u << static_cast<unsigned>(state); }
  unsigned bits_ = 0;
};

struct Row {
  StateSet states;
  ConnectionEvent event;
  std::optional<Transition> move;
};

using enum ConnectionState;
using enum ConnectionEvent;

// Every event in every state, once; the rows of an event together.
//
// In Idle the window has started no child, but a sink it handed out
// (COrvexGUIDlg::NewRunnerSink) may speak for one: the child's events move
// the state there as in Connecting.
constexpr Row kRows[] = {
    {{Idle}, WindowOpened, To(Idle, kOpening)},
    {{Connecting, Connected, Reconnecting, Disconnecting, Disconnected}, WindowOpened, kNoMove},

    // The button connects where no child runs and disconnects where one
    // runs; while Disconnecting it is disabled.
    {{Idle, Disconnected}, ButtonClicked, Stay(kStartingChild)},
    {{Connecting, Connected, Reconnecting}, ButtonClicked, To(Disconnecting, kAskingToEnd)},
    {{Disconnecting}, ButtonClicked, kNoMove},

    {{Idle, Disconnected}, ChildStarted, To(Connecting, kShowingConnecting)},
    {{Connecting, Connected, Reconnecting, Disconnecting}, ChildStarted, kNoMove},

    // A completion is announced and hides the window, each time it comes;
    // a restart is announced each time. The window shows what a running
    // child reports, also one that has been asked to end and has not yet:
    // the button is left alone, so it still waits for the child's end.
    // Nothing is delivered once the child has ended.
    {{Idle, Connecting, Connected, Reconnecting, Disconnecting}, ConnectedLine, To(Connected, kShowingConnected)},
    {{Disconnected}, ConnectedLine, kNoMove},
    {{Idle, Connecting, Connected, Reconnecting, Disconnecting},
     RestartingLine,
     To(Reconnecting, kShowingReconnecting)},
    {{Disconnected}, RestartingLine, kNoMove},

    {{Disconnecting}, NoChildToStop, Stay(kNothingToWaitFor)},
    {{Idle, Connecting, Connected, Reconnecting, Disconnected}, NoChildToStop, kNoMove},

    {{Idle, Connecting, Connected, Reconnecting, Disconnecting}, ChildEnded, To(Disconnected, kShowingDisconnected)},
    // Nothing is delivered after the child's end.
    {{Disconnected}, ChildEnded, kNoMove},

    {{Idle, Connecting, Connected, Reconnecting, Disconnecting, Disconnected},
     WindowDestroyed,
     To(Idle, kRemovingIcon)},

    {{Idle, Connecting, Connected, Reconnecting, Disconnecting, Disconnected},
     SessionEnded,
     To(Idle, kEndingWithSession)},
};

constexpr int RowsOf(ConnectionState state, ConnectionEvent event) {
  int rows = 0;
  for (const Row& row : kRows) rows += row.event == event && row.states.Has(state) ? 1 : 0;
  return rows;
}

constexpr bool EveryPairHasOneRow() {
  for (std::size_t state = 0; state < kConnectionStateCount; ++state)
    for (std::size_t event = 0; event < kConnectionEventCount; ++event)
      if (RowsOf(static_cast<ConnectionState>(state), static_cast<ConnectionEvent>(event)) != 1) return false;
  return true;
}
static_assert(EveryPairHasOneRow());

}  // namespace

std::optional<ConnectionMove> NextMove(ConnectionState state, ConnectionEvent event) {
  for (const Row& row : kRows) {
    if (row.event != event || !row.states.Has(state)) continue;
    if (!row.move) return std::nullopt;
    const ConnectionState next = row.move->next.value_or(state);
    const ConnectionStateInfo& shown = StateInfo(next);
    return ConnectionMove{next, row.move->effects, shown, row.move->effects.icon.has_value() && shown.balloon};
  }
  return std::nullopt;
}

}  // namespace orvex
