#pragma once
// Name resolution within the connect time. The system's resolver
// (getaddrinfo, GetAddrInfoW) blocks and cannot be interrupted, and may
// take far longer than the caller allows (several name servers, each with
// its own time-outs and retries). So it runs on a thread of its own that
// the connect waits for within its limits and, once they run out, leaves
// to finish alone: the thread owns what it needs, and what it finds too
// late is thrown away.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CancelSignal.h"
#include "platform/net/TcpStream.h"

namespace platform::tcp {

// One address of a host as the system gave it, ready for connect().
struct SocketAddress {
  int family = 0;
  int socketType = 0;
  int protocol = 0;
  // A sockaddr of `size` bytes; 128 is sockaddr_storage on both builds.
  std::array<unsigned char, 128> bytes{};
  std::size_t size = 0;
};
using AddressList = std::vector<SocketAddress>;

// Appends one address the system gave; one larger than SocketAddress can
// hold is left out.
void AddAddress(AddressList& addresses, int family, int socketType, int protocol, const void* sockaddr,
                std::size_t size);

// The hints for the system's resolver (addrinfo, ADDRINFOW) that ask for
// stream sockets of any family at a numeric port, in the system's values.
template <typename Info>
Info StreamHints(int anyFamily, int streamType, int numericPort) {
  Info hints{};
  hints.ai_flags = numericPort;
  hints.ai_family = anyFamily;
  hints.ai_socktype = streamType;
  return hints;
}

// Appends every address of the system's list (addrinfo, ADDRINFOW).
template <typename Info>
void AddAddresses(AddressList& addresses, const Info* list) {
  for (const Info* address = list; address; address = address->ai_next) {
    AddAddress(addresses, address->ai_family, address->ai_socktype, address->ai_protocol, address->ai_addr,
               address->ai_addrlen);
  }
}

// Runs `resolve` on a thread of its own and waits until it has returned,
// the limits run out or the signal is raised. Done with its addresses in
// `addresses`; NoAddress when it found none; TimedOut or Cancelled when
// the wait ended first (the thread is then left to finish alone); Broken
// when no thread could be started.
using Resolver = std::function<bool(AddressList& addresses)>;
[[nodiscard]] TcpOutcome ResolveWithin(Resolver resolve, const WaitLimits& limits, AddressList& addresses);

// The system's resolver for `host` (UTF-8) and TCP `port`, in the order it
// gives; false when the name did not resolve. Blocks.
[[nodiscard]] bool SystemResolve(const std::string& host, std::uint16_t port, AddressList& addresses);

}  // namespace platform::tcp
