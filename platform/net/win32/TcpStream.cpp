#include "platform/net/TcpStream.h"
#include "platform/net/TcpWait.h"

// winsock2.h before windows.h, which would bring the old winsock.h.
#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>

namespace platform {

namespace {

using tcp::OutcomeOf;
using tcp::Ready;

SOCKET AsSocket(std::intptr_t native) { return static_cast<SOCKET>(native); }
WSAEVENT AsEvent(std::intptr_t native) { return reinterpret_cast<WSAEVENT>(native); }

struct Startup {
  int error = 0;
};

// Winsock is started once for the process and never cleaned up: other
// threads may still use it while the program ends.
const Startup& StartWinsock() {
  static const Startup started = [] {
    WSADATA data;
    return Startup{WSAStartup(MAKEWORD(2, 2), &data)};
  }();
  return started;
}

struct AddressListDeleter {
  void operator()(ADDRINFOW* list) const { FreeAddrInfoW(list); }
};

// Waits until the socket reports one of `events` (recorded through
// WSAEventSelect), the limits run out, or the signal is raised. The
// network events that came are handed back in `happened`.
Ready WaitFor(SOCKET socket, WSAEVENT readiness, long events, const WaitLimits& limits, WSANETWORKEVENTS& happened) {
  for (;;) {
    const std::optional<long long> ms = tcp::NextWaitMs(limits, INFINITE - 1);
    if (!ms) return Ready::TimedOut;
    const HANDLE handles[2] = {readiness, reinterpret_cast<HANDLE>(limits.cancel.Native())};
    const DWORD waited = WaitForMultipleObjects(2, handles, FALSE, static_cast<DWORD>(*ms));
    if (waited == WAIT_OBJECT_0 + 1) return Ready::Cancelled;
    if (waited == WAIT_TIMEOUT) return Ready::TimedOut;
    if (waited != WAIT_OBJECT_0) return Ready::Failed;
    // Reads and resets what was recorded.
    if (WSAEnumNetworkEvents(socket, readiness, &happened) != 0) return Ready::Failed;
    if ((happened.lNetworkEvents & events) != 0) return Ready::Yes;
  }
}

}  // namespace

TcpStream::TcpStream(TcpStream&& other) noexcept
    : socket_(std::exchange(other.socket_, kNone)), readiness_(std::exchange(other.readiness_, 0)) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    Close();
    socket_ = std::exchange(other.socket_, kNone);
    readiness_ = std::exchange(other.readiness_, 0);
  }
  return *this;
}

TcpStream::~TcpStream() { Close(); }

void TcpStream::Close() {
  if (socket_ != kNone) closesocket(AsSocket(std::exchange(socket_, kNone)));
  if (readiness_ != 0) WSACloseEvent(AsEvent(std::exchange(readiness_, 0)));
}

bool TcpStream::NetworkingAvailable(std::string& whyNot) {
  const int error = StartWinsock().error;
  if (error == 0) return true;
  whyNot = "WSAStartup: error " + std::to_string(error);
  return false;
}

TcpResult TcpStream::Connect(const std::string& host, std::uint16_t port, const WaitLimits& limits) {
  Close();
  if (StartWinsock().error != 0) return {TcpOutcome::Broken};
  if (limits.cancel.Cancelled()) return {TcpOutcome::Cancelled};
  const int wideSize =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, host.data(), static_cast<int>(host.size()), nullptr, 0);
  if (wideSize <= 0) return {TcpOutcome::NoAddress};
  std::wstring wideHost(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, host.data(), static_cast<int>(host.size()), wideHost.data(), wideSize);

  ADDRINFOW hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_NUMERICSERV;
  ADDRINFOW* found = nullptr;
  if (GetAddrInfoW(wideHost.c_str(), std::to_wstring(port).c_str(), &hints, &found) != 0 || !found) {
    return {TcpOutcome::NoAddress};
  }
  const std::unique_ptr<ADDRINFOW, AddressListDeleter> addresses(found);

  for (const ADDRINFOW* address = found; address; address = address->ai_next) {
    // Not inherited: a child process started meanwhile must not keep the
    // connection open.
    const SOCKET made = WSASocketW(address->ai_family, address->ai_socktype, address->ai_protocol, nullptr, 0,
                                   WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (made == INVALID_SOCKET) continue;
    socket_ = static_cast<std::intptr_t>(made);
    const WSAEVENT readiness = WSACreateEvent();
    if (readiness == WSA_INVALID_EVENT) {
      Close();
      return {TcpOutcome::Broken};
    }
    readiness_ = reinterpret_cast<std::intptr_t>(readiness);
    // Makes the socket non-blocking; its readiness is reported to the event.
    if (WSAEventSelect(made, readiness, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0) {
      Close();
      return {TcpOutcome::Broken};
    }
    if (connect(made, address->ai_addr, static_cast<int>(address->ai_addrlen)) == 0) return {};
    if (WSAGetLastError() == WSAEWOULDBLOCK) {
      WSANETWORKEVENTS happened{};
      const Ready ready = WaitFor(made, readiness, FD_CONNECT, limits, happened);
      if (ready == Ready::Yes && happened.iErrorCode[FD_CONNECT_BIT] == 0) return {};
      if (ready == Ready::TimedOut || ready == Ready::Cancelled) {
        Close();
        return {OutcomeOf(ready)};
      }
    }
    Close();
  }
  return {TcpOutcome::Refused};
}

TcpResult TcpStream::SendAll(std::string_view bytes, const WaitLimits& limits) {
  const SOCKET socket = AsSocket(socket_);
  while (!bytes.empty()) {
    if (limits.cancel.Cancelled()) return {TcpOutcome::Cancelled};
    const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const int sent = send(socket, bytes.data(), chunk, 0);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
      // FD_WRITE is recorded again once a send has failed for want of room.
      WSANETWORKEVENTS happened{};
      const Ready ready = WaitFor(socket, AsEvent(readiness_), FD_WRITE | FD_CLOSE, limits, happened);
      if (ready != Ready::Yes) return {OutcomeOf(ready)};
      continue;
    }
    return {TcpOutcome::Broken};
  }
  return {};
}

TcpResult TcpStream::Receive(char* buffer, std::size_t size, const WaitLimits& limits) {
  const SOCKET socket = AsSocket(socket_);
  const int chunk = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
  for (;;) {
    if (limits.cancel.Cancelled()) return {TcpOutcome::Cancelled};
    const int got = recv(socket, buffer, chunk, 0);
    if (got > 0) return {TcpOutcome::Done, static_cast<std::size_t>(got)};
    if (got == 0) return {TcpOutcome::Closed};
    if (WSAGetLastError() != WSAEWOULDBLOCK) return {TcpOutcome::Broken};
    // FD_READ is recorded again by the recv that found nothing; FD_CLOSE
    // comes once, and the next recv then gives the end or the error.
    WSANETWORKEVENTS happened{};
    const Ready ready = WaitFor(socket, AsEvent(readiness_), FD_READ | FD_CLOSE, limits, happened);
    if (ready != Ready::Yes) return {OutcomeOf(ready)};
  }
}

}  // namespace platform
