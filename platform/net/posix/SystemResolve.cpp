#include <netdb.h>
#include <sys/socket.h>

#include <memory>
#include <string>

#include "platform/net/Resolution.h"

namespace platform::tcp {

namespace {

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

bool SystemResolve(const std::string& host, std::uint16_t port, AddressList& addresses) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
  const std::unique_ptr<addrinfo, AddressListDeleter> owned(found);
  for (const addrinfo* address = found; address; address = address->ai_next) {
    AddAddress(addresses, address->ai_family, address->ai_socktype, address->ai_protocol, address->ai_addr,
               address->ai_addrlen);
  }
  return !addresses.empty();
}

}  // namespace platform::tcp
