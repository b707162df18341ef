// winsock2.h before windows.h, which would bring the old winsock.h.
#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>

#include <memory>
#include <string>

#include "platform/net/Resolution.h"

namespace platform::tcp {

namespace {

struct AddressListDeleter {
  void operator()(ADDRINFOW* list) const { FreeAddrInfoW(list); }
};

}  // namespace

bool SystemResolve(const std::string& host, std::uint16_t port, AddressList& addresses) {
  const int wideSize =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, host.data(), static_cast<int>(host.size()), nullptr, 0);
  if (wideSize <= 0) return false;
  std::wstring wideHost(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, host.data(), static_cast<int>(host.size()), wideHost.data(), wideSize);

  ADDRINFOW hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_NUMERICSERV;
  ADDRINFOW* found = nullptr;
  if (GetAddrInfoW(wideHost.c_str(), std::to_wstring(port).c_str(), &hints, &found) != 0 || !found) return false;
  const std::unique_ptr<ADDRINFOW, AddressListDeleter> owned(found);
  for (const ADDRINFOW* address = found; address; address = address->ai_next) {
    AddAddress(addresses, address->ai_family, address->ai_socktype, address->ai_protocol, address->ai_addr,
               address->ai_addrlen);
  }
  return !addresses.empty();
}

}  // namespace platform::tcp
