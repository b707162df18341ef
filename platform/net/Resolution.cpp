#include "platform/net/Resolution.h"

#include <cstring>
#include <utility>

#include "platform/net/CallWithin.h"

namespace platform::tcp {

void AddAddress(AddressList& addresses, int family, int socketType, int protocol, const void* sockaddr,
                std::size_t size) {
  SocketAddress entry;
  if (size > entry.bytes.size()) return;
  entry.family = family;
  entry.socketType = socketType;
  entry.protocol = protocol;
  std::memcpy(entry.bytes.data(), sockaddr, size);
  entry.size = size;
  addresses.push_back(entry);
}

TcpOutcome ResolveWithin(Resolver resolve, const WaitLimits& limits, AddressList& addresses) {
  if (limits.cancel.Cancelled()) return TcpOutcome::Cancelled;
  struct Found {
    bool resolved = false;
    AddressList addresses;
  };
  Found found;
  const Ready ready = CallWithin(
      [resolve = std::move(resolve)] {
        Found answer;
        answer.resolved = resolve(answer.addresses);
        return answer;
      },
      limits, found);
  if (ready != Ready::Yes) return OutcomeOf(ready);
  if (!found.resolved || found.addresses.empty()) return TcpOutcome::NoAddress;
  addresses = std::move(found.addresses);
  return TcpOutcome::Done;
}

}  // namespace platform::tcp
