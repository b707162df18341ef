#include "platform/net/ConnectRace.h"

#include <optional>
#include <vector>

#include "platform/net/ConnectSchedule.h"
#include "platform/net/TcpWait.h"

namespace platform::tcp {

namespace {

using Kind = RaceSockets::Event::Kind;

TcpOutcome Race(const AddressList& addresses, const WaitLimits& limits, RaceSockets& sockets, long long waitCap,
                std::size_t& winner) {
  std::vector<int> families;
  for (const SocketAddress& address : addresses) families.push_back(address.family);
  const std::vector<std::size_t> order = InterleaveFamilies(families);
  AttemptSchedule schedule(order.size());
  sockets.Prepare(order.size());
  for (;;) {
    while (const std::optional<std::size_t> due = schedule.Due(SteadyClock::now())) {
      switch (sockets.Begin(*due, addresses[order[*due]])) {
        case RaceSockets::Start::Connected:
          winner = *due;
          return TcpOutcome::Done;
        case RaceSockets::Start::Underway:
          break;
        case RaceSockets::Start::Failed:
          sockets.Drop(*due);
          schedule.Failed(*due);
          break;
      }
    }
    if (schedule.Exhausted()) return TcpOutcome::Refused;

    const std::optional<AttemptWait> wait = NextAttemptWait(limits, schedule.NextStart(), waitCap);
    if (!wait) return TcpOutcome::TimedOut;
    const RaceSockets::Event event = sockets.Wait(limits.cancel, wait->ms);
    switch (event.kind) {
      case Kind::TimedOut:
        if (wait->limitsEnd) return TcpOutcome::TimedOut;
        break;
      case Kind::None:
        break;
      case Kind::Cancelled:
        return TcpOutcome::Cancelled;
      case Kind::Broken:
        return TcpOutcome::Broken;
      case Kind::Connected:
        winner = event.attempt;
        return TcpOutcome::Done;
      case Kind::Failed:
        sockets.Drop(event.attempt);
        schedule.Failed(event.attempt);
        break;
    }
  }
}

}  // namespace

TcpOutcome RaceToConnect(const std::string& host, std::uint16_t port, const WaitLimits& limits, RaceSockets& sockets,
                         long long waitCap, std::size_t& winner) {
  AddressList addresses;
  const TcpOutcome resolved =
      ResolveWithin([host, port](AddressList& found) { return SystemResolve(host, port, found); }, limits, addresses);
  if (resolved != TcpOutcome::Done) return resolved;
  return Race(addresses, limits, sockets, waitCap, winner);
}

}  // namespace platform::tcp
