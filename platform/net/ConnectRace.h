#pragma once
// One connect to a host by name: resolved within the connect's limits
// (platform/net/Resolution.h), then its addresses raced on the schedule
// of platform/net/ConnectSchedule.h until one connects. The sockets are
// the halves' (RaceSockets); which try starts when, and what a try's end
// means, is decided here once for both builds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/CancelSignal.h"
#include "platform/net/Resolution.h"
#include "platform/net/TcpStream.h"

namespace platform::tcp {

// The sockets of one race: one slot for each try, numbered in the order
// the tries start.
class RaceSockets {
 public:
  enum class Start { Connected, Underway, Failed };
  struct Event {
    enum class Kind {
      TimedOut,   // the wait ran out
      None,       // it woke for nothing that ends a try
      Cancelled,  // the cancel signal was raised
      Broken,     // the wait itself failed
      Connected,  // try `attempt` stands
      Failed,     // try `attempt` was refused or cannot connect
    };
    Kind kind = Kind::TimedOut;
    std::size_t attempt = 0;
  };

  // Makes `tries` slots, all empty.
  virtual void Prepare(std::size_t tries) = 0;
  // Opens a socket in slot `attempt` and starts its connection to
  // `address` without waiting.
  virtual Start Begin(std::size_t attempt, const SocketAddress& address) = 0;
  // Closes the socket of slot `attempt`, if it has one.
  virtual void Drop(std::size_t attempt) = 0;
  // Waits at most `ms` for a try under way to end, or for `cancel`.
  virtual Event Wait(const CancelSignal& cancel, long long ms) = 0;

 protected:
  ~RaceSockets() = default;
};

// Resolves `host` (UTF-8) and races its addresses on `port`, no wait
// longer than `waitCap` milliseconds. Done with the winning slot in
// `winner` (the other slots close with `sockets`); NoAddress, Refused
// (every try failed), TimedOut, Cancelled or Broken otherwise.
[[nodiscard]] TcpOutcome RaceToConnect(const std::string& host, std::uint16_t port, const WaitLimits& limits,
                                       RaceSockets& sockets, long long waitCap, std::size_t& winner);

}  // namespace platform::tcp
