#include <netdb.h>
#include <sys/socket.h>

#include <memory>
#include <string>

#include "platform/net/Resolution.h"

namespace platform::tcp {

bool SystemResolve(const std::string& host, std::uint16_t port, AddressList& addresses) {
  const auto hints = StreamHints<addrinfo>(AF_UNSPEC, SOCK_STREAM, AI_NUMERICSERV);
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
  AddAddresses(addresses, found);
  return !addresses.empty();
}

}  // namespace platform::tcp
