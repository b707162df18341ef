#pragma once
// Words for the connection's states, events and moves, for the messages and
// the compact tables of the transitions tests, and the lists of every state
// and every event.
#include <string>

#include "connection/ConnectionTransitions.h"

namespace orvex {

inline constexpr ConnectionState kAllStates[] = {ConnectionState::Idle,          ConnectionState::Connecting,
                                                 ConnectionState::Connected,     ConnectionState::Reconnecting,
                                                 ConnectionState::Disconnecting, ConnectionState::Disconnected};
inline constexpr ConnectionEvent kAllEvents[] = {
    ConnectionEvent::WindowOpened,  ConnectionEvent::ButtonClicked,   ConnectionEvent::ChildStarted,
    ConnectionEvent::ConnectedLine, ConnectionEvent::RestartingLine,  ConnectionEvent::NoChildToStop,
    ConnectionEvent::ChildEnded,    ConnectionEvent::WindowDestroyed, ConnectionEvent::SessionEnded};

std::string Name(ConnectionState state);
std::string Name(ConnectionEvent event);
// What a move does, in a few words, in the order the window does it: the
// button's text ("Connect", "Disconnect") and use ("enabled", "disabled"),
// the log ("log=<line>" restarts it, "log+=<line>" appends), the
// notification-area icon ("add", "modify", "delete", "balloon"), the window
// ("hide", "front", "close") and the child ("start", "stop", "end now").
std::string Describe(const ConnectionMove& move);

}  // namespace orvex
