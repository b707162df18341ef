#pragma once
// How the connection window moves between its states: one table of
// (state, event) -> (next state, what the window does on the move), beside
// the table of what each state shows (ConnectionState.h). The window applies
// what NextMove gives and decides nothing about its states itself; an event
// that does not apply in a state is no move, and then nothing changes.
#include <cstdint>
#include <optional>

#include "connection/ConnectionEvent.h"
#include "connection/ConnectionState.h"
#include "platform/ui/NotifyIcon.h"
#include "text/StringIds.h"

namespace orvex {

// What the window does on a move, in this order: the Connect button, the
// log, the state shown, the window itself, the child. "Keep" and "None"
// leave a thing as it is.
struct ConnectionEffects {
  enum class Text : std::uint8_t { Keep, Connect, Disconnect };
  enum class Use : std::uint8_t { Keep, Enable, Disable };
  // Restart: the log holds logLine only afterwards; Append: logLine is
  // written at its end.
  enum class Log : std::uint8_t { None, Restart, Append };
  // Hide: to the notification-area icon (once there is one). Close: the
  // window ends, and the program with it; no event moves it any more.
  enum class Show : std::uint8_t { Keep, Hide, InFront, Close };
  // Start: the window runs Connect, which checks the input and, once the
  // child runs, reports ChildStarted. AskToEnd: the window sets the child's
  // exit event, or reports NoChildToStop when it holds no child. EndNow:
  // the window takes nothing more from the child, sets its exit event and
  // waits a few seconds at most for it to end, then lets go of it.
  enum class Child : std::uint8_t { None, Start, AskToEnd, EndNow };

  // The Connect button's text, and whether it takes clicks.
  Text buttonText = Text::Keep;
  Use button = Use::Keep;
  Log log = Log::None;
  StringId logLine = 0;
  // Set: the new state is shown in the title, the window icons and the
  // notification-area icon, which this adds, modifies or removes.
  std::optional<platform::ui::NotifyIconAction> icon = std::nullopt;
  Show window = Show::Keep;
  Child child = Child::None;
};

struct ConnectionMove {
  ConnectionState next;
  ConnectionEffects effects;
  // The next state's row of the state table: the title and icon shown.
  ConnectionStateInfo shown;
  // The notification-area icon pops up a balloon with the title.
  bool balloon;
};

// The move of `event` in `state`; none when the event does not apply there.
[[nodiscard]] std::optional<ConnectionMove> NextMove(ConnectionState state, ConnectionEvent event);

}  // namespace orvex
