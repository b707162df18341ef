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

#include "platform/net/ConnectRace.h"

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

  void Close() {
    if (socket != INVALID_SOCKET) closesocket(std::exchange(socket, INVALID_SOCKET));
    if (readiness != WSA_INVALID_EVENT) WSACloseEvent(std::exchange(readiness, WSA_INVALID_EVENT));
  }
};

// The sockets of one connect's tries.
class RaceSockets final : public tcp::RaceSockets {
 public:
  void Prepare(std::size_t tries) override { tries_.resize(tries); }

  Start Begin(std::size_t attempt, const tcp::SocketAddress& address) override {
    Attempt& made = tries_[attempt];
    // Not inherited: a child process started meanwhile must not keep the
    // connection open.
    made.socket = WSASocketW(address.family, address.socketType, address.protocol, nullptr, 0,
                             WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (made.socket == INVALID_SOCKET) return Start::Failed;
    made.readiness = WSACreateEvent();
    // Makes the socket non-blocking; its readiness is reported to the event.
    if (made.readiness == WSA_INVALID_EVENT ||
        WSAEventSelect(made.socket, made.readiness, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0) {
      return Start::Failed;
    }
    const auto* to = reinterpret_cast<const sockaddr*>(address.bytes.data());
    if (connect(made.socket, to, static_cast<int>(address.size)) == 0) return Start::Connected;
    return WSAGetLastError() == WSAEWOULDBLOCK ? Start::Underway : Start::Failed;
  }

  void Drop(std::size_t attempt) override { tries_[attempt].Close(); }

  Event Wait(const CancelSignal& cancel, long long ms) override {
    // The cancel signal first: of several signalled objects the wait names
    // the first.
    std::vector<HANDLE> watched{reinterpret_cast<HANDLE>(cancel.Native())};
    std::vector<std::size_t> watchedTry;
    for (std::size_t i = 0; i < tries_.size(); ++i) {
      if (tries_[i].socket == INVALID_SOCKET) continue;
      watched.push_back(tries_[i].readiness);
      watchedTry.push_back(i);
    }
    const DWORD waited =
        WaitForMultipleObjects(static_cast<DWORD>(watched.size()), watched.data(), FALSE, static_cast<DWORD>(ms));
    if (waited == WAIT_OBJECT_0) return {Event::Kind::Cancelled};
    if (waited == WAIT_TIMEOUT) return {Event::Kind::TimedOut};
    if (waited <= WAIT_OBJECT_0 || waited >= WAIT_OBJECT_0 + watched.size()) return {Event::Kind::Broken};
    const std::size_t attempt = watchedTry[waited - WAIT_OBJECT_0 - 1];
    // Reads and resets what was recorded.
    WSANETWORKEVENTS happened{};
    if (WSAEnumNetworkEvents(tries_[attempt].socket, tries_[attempt].readiness, &happened) != 0) {
      return {Event::Kind::Broken};
    }
    if ((happened.lNetworkEvents & FD_CONNECT) == 0) return {Event::Kind::None};
    const bool stands = happened.iErrorCode[FD_CONNECT_BIT] == 0;
    return {stands ? Event::Kind::Connected : Event::Kind::Failed, attempt};
  }

  Attempt& Winner(std::size_t attempt) { return tries_[attempt]; }

 private:
  std::vector<Attempt> tries_;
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
  RaceSockets race;
  std::size_t winner = 0;
  const TcpOutcome outcome = tcp::RaceToConnect(host, port, limits, race, INFINITE - 1, winner);
  if (outcome == TcpOutcome::Done) {
    Attempt& won = race.Winner(winner);
    socket_ = static_cast<std::intptr_t>(std::exchange(won.socket, INVALID_SOCKET));
    readiness_ = reinterpret_cast<std::intptr_t>(std::exchange(won.readiness, WSA_INVALID_EVENT));
  }
  return {outcome};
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
