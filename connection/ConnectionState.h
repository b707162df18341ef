#pragma once
// The states of a connection, and the one table that says what each state
// shows and means: the window's title, the icon of the window and of the
// notification area, whether entering it pops up a balloon, and whether an
// OpenVPN child runs in it. The connection window and its tests read the
// table; nothing else decides these things. The moves between the states
// are the transitions table's (ConnectionTransitions.h).
#include <cstddef>
#include <cstdint>

#include "text/StringIds.h"

namespace orvex {

enum class ConnectionState : std::uint8_t {
  Idle,           // nothing has run yet
  Connecting,     // the child runs and has not reported the tunnel up
  Connected,      // the child reported the tunnel up
  Reconnecting,   // the child restarts its connection
  Disconnecting,  // the child has been asked to end
  Disconnected,   // the child has ended
};

inline constexpr std::size_t kConnectionStateCount = static_cast<std::size_t>(ConnectionState::Disconnected) + 1;

struct ConnectionStateInfo {
  ConnectionState state;
  // The title's text (formatted with the connection name); also the
  // notification area's tooltip and, with a balloon, the balloon's text.
  StringId title;
  // The icon resource of the window and of the notification area.
  int icon;
  // Entering the state pops up a balloon.
  bool balloon;
  // An OpenVPN child runs: Connect is not offered, the window hides to the
  // notification area when closed.
  bool childRuns;
};

// The row of `state`.
const ConnectionStateInfo& StateInfo(ConnectionState state);

}  // namespace orvex
