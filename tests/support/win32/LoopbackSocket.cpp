#include "tests/support/LoopbackSocket.h"
#include "tests/support/SilentLoopback.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <climits>
#include <mutex>

namespace {

// WSAStartup must come before any other socket call; call_once keeps it to one call even when
// threads race.
void StartWinsock() {
  static std::once_flag started;
  std::call_once(started, [] {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  });
}

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

SOCKET AsSocket(std::intptr_t native) { return static_cast<SOCKET>(native); }

sockaddr_in6 LoopbackSix(std::uint16_t port) {
  sockaddr_in6 address{};
  IN6ADDR_SETLOOPBACK(&address);
  address.sin6_port = htons(port);
  return address;
}

}  // namespace

// Port 0 lets the system choose a free one, which Port then reports. Without `listen` the port is
// taken but connections are refused.
LoopbackSocket LoopbackSocket::Bind(std::uint16_t port, bool listen) {
  StartWinsock();
  const SOCKET made = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (made == INVALID_SOCKET) return {};
  LoopbackSocket owner(static_cast<Native>(made));
  // A server of an earlier test may have left connections in TIME_WAIT,
  // which under wine keep the port as they do on Linux.
  const BOOL yes = TRUE;
  setsockopt(made, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
  const sockaddr_in address = LoopbackAddress(port);
  if (bind(made, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  if (listen && ::listen(made, SOMAXCONN) != 0) return {};
  return owner;
}

LoopbackSocket LoopbackSocket::Connect(std::uint16_t port) {
  StartWinsock();
  const SOCKET made = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (made == INVALID_SOCKET) return {};
  LoopbackSocket owner(static_cast<Native>(made));
  const sockaddr_in address = LoopbackAddress(port);
  if (connect(made, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return owner;
}

std::uint16_t LoopbackSocket::Port() const {
  sockaddr_in address{};
  int size = sizeof address;
  if (getsockname(AsSocket(native_), reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
  return ntohs(address.sin_port);
}

LoopbackSocket LoopbackSocket::Accept() const {
  const SOCKET accepted = accept(AsSocket(native_), nullptr, nullptr);
  return accepted == INVALID_SOCKET ? LoopbackSocket() : LoopbackSocket(static_cast<Native>(accepted));
}

// Zero means the peer has finished sending, -1 an error. recv takes an int, so a larger size is
// capped.
long LoopbackSocket::Receive(char* buffer, std::size_t size) const {
  const int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
  const int got = recv(AsSocket(native_), buffer, chunk, 0);
  return got == SOCKET_ERROR ? -1 : got;
}

// send may take only part: of 10 bytes with 4 sent, the next round offers the remaining 6.
bool LoopbackSocket::SendAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    const int chunk = bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
    const int sent = send(AsSocket(native_), bytes.data(), chunk, 0);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The peer reads end of data while this side can still receive.
void LoopbackSocket::ShutdownSending() const { shutdown(AsSocket(native_), SD_SEND); }

void LoopbackSocket::Abort() {
  // A zero linger time makes closesocket reset the connection.
  const linger now{1, 0};
  setsockopt(AsSocket(native_), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&now), sizeof now);
  Close();
}

// The handle is swapped for kNone first, so a second Close does nothing.
void LoopbackSocket::Close() {
  if (native_ != kNone) closesocket(AsSocket(std::exchange(native_, kNone)));
}

SilentLoopback::SilentLoopback(std::uint16_t port) {
  StartWinsock();
  const sockaddr_in6 address = LoopbackSix(port);
  const auto* raw = reinterpret_cast<const sockaddr*>(&address);
  const SOCKET listener = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
  if (listener == INVALID_SOCKET) return;
  sockets_.push_back(static_cast<std::intptr_t>(listener));
  if (bind(listener, raw, sizeof address) != 0 || listen(listener, 0) != 0) return;
  // Takes the one place in the queue.
  const SOCKET queued = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
  if (queued == INVALID_SOCKET) return;
  sockets_.push_back(static_cast<std::intptr_t>(queued));
  if (connect(queued, raw, sizeof address) != 0) return;
  // A request after it goes unanswered.
  const SOCKET unanswered = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
  if (unanswered == INVALID_SOCKET) return;
  sockets_.push_back(static_cast<std::intptr_t>(unanswered));
  u_long nonBlocking = 1;
  if (ioctlsocket(unanswered, FIONBIO, &nonBlocking) != 0) return;
  if (connect(unanswered, raw, sizeof address) == 0 || WSAGetLastError() != WSAEWOULDBLOCK) return;
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(unanswered, &writable);
  fd_set failed = writable;
  timeval halfSecond{0, 500'000};
  silent_ = select(0, nullptr, &writable, &failed, &halfSecond) == 0;
}

SilentLoopback::~SilentLoopback() {
  for (const std::intptr_t socket : sockets_) closesocket(static_cast<SOCKET>(socket));
}
