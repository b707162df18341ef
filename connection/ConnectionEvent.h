#pragma once
// What happens to a connection window that may move its state: the user,
// the OpenVPN child it runs, the window's own start and end, and the end of
// the user's session. The
// transitions table (ConnectionTransitions.h) says what each does in each
// state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvex {

enum class ConnectionEvent : std::uint8_t {
  WindowOpened,     // the window has been made and shows its first state
  ButtonClicked,    // the Connect/Disconnect button
  ChildStarted,     // Connect has started an OpenVPN child
  ConnectedLine,    // the child printed that the tunnel is up
  RestartingLine,   // the child printed that it restarts its connection
  NoChildToStop,    // Disconnect found no child to ask to end
  ChildEnded,       // the child's output has ended, and the child with it
  WindowDestroyed,  // the window is being destroyed
  // The user signs off or shuts down, or an installer closes the program
  // to replace its files: the program has seconds left, and may be ended
  // without its windows being destroyed.
  SessionEnded,
};

inline constexpr std::size_t kConnectionEventCount = static_cast<std::size_t>(ConnectionEvent::SessionEnded) + 1;

// The event an output line of the child brings, if any. The phrases are
// looked for in the child's own bytes; a line with both is the tunnel up.
[[nodiscard]] std::optional<ConnectionEvent> OutputEvent(std::string_view line);

}  // namespace orvex
