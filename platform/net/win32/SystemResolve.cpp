// winsock2.h before windows.h, which would bring the old winsock.h.
#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>

#include <memory>
#include <string>

#include "platform/net/Resolution.h"

namespace platform::tcp {

bool SystemResolve(const std::string& host, std::uint16_t port, AddressList& addresses) {
  const int wideSize =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, host.data(), static_cast<int>(host.size()), nullptr, 0);
  if (wideSize <= 0) return false;
  std::wstring wideHost(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, host.data(), static_cast<int>(host.size()), wideHost.data(), wideSize);

  const auto hints = StreamHints<ADDRINFOW>(AF_UNSPEC, SOCK_STREAM, AI_NUMERICSERV);
  ADDRINFOW* found = nullptr;
  if (GetAddrInfoW(wideHost.c_str(), std::to_wstring(port).c_str(), &hints, &found) != 0 || !found) return false;
  const std::unique_ptr<ADDRINFOW, decltype(&FreeAddrInfoW)> owned(found, &FreeAddrInfoW);
  AddAddresses(addresses, found);
  return !addresses.empty();
}

}  // namespace platform::tcp
