#include "platform/net/TcpStream.h"
#include "platform/net/TcpWait.h"

// winsock2.h before windows.h, which would bring the old winsock.h.
#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/ConnectSchedule.h"
#include "platform/net/Resolution.h"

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

enum class ConnectStart { Connected, Underway, Failed };

// One try at one address: a non-blocking socket whose readiness is
// reported to an event of its own.
struct Attempt {
  SOCKET socket = INVALID_SOCKET;
  WSAEVENT readiness = WSA_INVALID_EVENT;

  Attempt() = default;
  Attempt(Attempt&& other) noexcept
      : socket(std::exchange(other.socket, INVALID_SOCKET)),
        readiness(std::exchange(other.readiness, WSA_INVALID_EVENT)) {}
  Attempt& operator=(Attempt&& other) noexcept {
    if (this != &other) {
      Close();
      socket = std::exchange(other.socket, INVALID_SOCKET);
      readiness = std::exchange(other.readiness, WSA_INVALID_EVENT);
    }
    return *this;
  }
  ~Attempt() { Close(); }

  bool Underway() const { return socket != INVALID_SOCKET; }

  ConnectStart Start(const tcp::SocketAddress& address) {
    // Not inherited: a child process started meanwhile must not keep the
    // connection open.
    socket = WSASocketW(address.family, address.socketType, address.protocol, nullptr, 0,
                        WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) return ConnectStart::Failed;
    readiness = WSACreateEvent();
    // Makes the socket non-blocking; its readiness is reported to the event.
    if (readiness == WSA_INVALID_EVENT ||
        WSAEventSelect(socket, readiness, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0) {
      return ConnectStart::Failed;
    }
    if (connect(socket, reinterpret_cast<const sockaddr*>(address.bytes.data()), static_cast<int>(address.size)) == 0) {
      return ConnectStart::Connected;
    }
    return WSAGetLastError() == WSAEWOULDBLOCK ? ConnectStart::Underway : ConnectStart::Failed;
  }

 private:
  void Close() {
    if (socket != INVALID_SOCKET) closesocket(std::exchange(socket, INVALID_SOCKET));
    if (readiness != WSA_INVALID_EVENT) WSACloseEvent(std::exchange(readiness, WSA_INVALID_EVENT));
  }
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

namespace tcp {

Ready WaitForSignal(const CancelSignal& signal, const WaitLimits& limits) {
  const HANDLE handles[2] = {reinterpret_cast<HANDLE>(limits.cancel.Native()),
                             reinterpret_cast<HANDLE>(signal.Native())};
  const std::optional<long long> ms = NextWaitMs(limits, INFINITE - 1);
  if (!ms) return Ready::TimedOut;
  switch (WaitForMultipleObjects(2, handles, FALSE, static_cast<DWORD>(*ms))) {
    case WAIT_OBJECT_0:
      return Ready::Cancelled;
    case WAIT_OBJECT_0 + 1:
      return Ready::Yes;
    case WAIT_TIMEOUT:
      return Ready::TimedOut;
    default:
      return Ready::Failed;
  }
}

}  // namespace tcp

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
  tcp::AddressList addresses;
  const TcpOutcome resolved = tcp::ResolveWithin(
      [host, port](tcp::AddressList& found) { return tcp::SystemResolve(host, port, found); }, limits, addresses);
  if (resolved != TcpOutcome::Done) return {resolved};

  std::vector<int> families;
  for (const tcp::SocketAddress& address : addresses) families.push_back(address.family);
  const std::vector<std::size_t> order = tcp::InterleaveFamilies(families);
  tcp::AttemptSchedule schedule(order.size());
  // One socket for each try that was started and has not failed.
  std::vector<Attempt> tries(order.size());
  const auto Take = [this](Attempt& winner) {
    socket_ = static_cast<std::intptr_t>(std::exchange(winner.socket, INVALID_SOCKET));
    readiness_ = reinterpret_cast<std::intptr_t>(std::exchange(winner.readiness, WSA_INVALID_EVENT));
    return TcpResult{};
  };
  for (;;) {
    while (const std::optional<std::size_t> due = schedule.Due(SteadyClock::now())) {
      Attempt& attempt = tries[*due];
      const ConnectStart started = attempt.Start(addresses[order[*due]]);
      if (started == ConnectStart::Connected) return Take(attempt);
      if (started == ConnectStart::Failed) {
        attempt = Attempt();
        schedule.Failed(*due);
      }
    }
    if (schedule.Exhausted()) return {TcpOutcome::Refused};

    const std::optional<tcp::AttemptWait> wait = tcp::NextAttemptWait(limits, schedule.NextStart(), INFINITE - 1);
    if (!wait) return {TcpOutcome::TimedOut};
    // The cancel signal first: of several signalled objects the wait names
    // the first.
    std::vector<HANDLE> watched{reinterpret_cast<HANDLE>(limits.cancel.Native())};
    std::vector<std::size_t> watchedTry;
    for (std::size_t i = 0; i < tries.size(); ++i) {
      if (!tries[i].Underway()) continue;
      watched.push_back(tries[i].readiness);
      watchedTry.push_back(i);
    }
    const DWORD waited =
        WaitForMultipleObjects(static_cast<DWORD>(watched.size()), watched.data(), FALSE, static_cast<DWORD>(wait->ms));
    if (waited == WAIT_OBJECT_0) return {TcpOutcome::Cancelled};
    if (waited == WAIT_TIMEOUT) {
      if (wait->limitsEnd) return {TcpOutcome::TimedOut};
      continue;
    }
    if (waited <= WAIT_OBJECT_0 || waited >= WAIT_OBJECT_0 + watched.size()) return {TcpOutcome::Broken};
    const std::size_t i = watchedTry[waited - WAIT_OBJECT_0 - 1];
    // Reads and resets what was recorded.
    WSANETWORKEVENTS happened{};
    if (WSAEnumNetworkEvents(tries[i].socket, tries[i].readiness, &happened) != 0) return {TcpOutcome::Broken};
    if ((happened.lNetworkEvents & FD_CONNECT) == 0) continue;
    // The first to connect wins; the other tries close with `tries`.
    if (happened.iErrorCode[FD_CONNECT_BIT] == 0) return Take(tries[i]);
    tries[i] = Attempt();
    schedule.Failed(i);
  }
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
