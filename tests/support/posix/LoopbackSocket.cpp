#include "tests/support/LoopbackSocket.h"
#include "tests/support/SilentLoopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

sockaddr_in6 LoopbackSix(std::uint16_t port) {
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_port = htons(port);
  address.sin6_addr = in6addr_loopback;
  return address;
}

}  // namespace

LoopbackSocket LoopbackSocket::Bind(std::uint16_t port, bool listen) {
  LoopbackSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // A failed socket() gives -1, the same value as kNone, so the destructor has nothing to close.
  if (socket.native_ < 0) return {};
  const int yes = 1;
  // A server of an earlier test may have left connections in TIME_WAIT.
  setsockopt(static_cast<int>(socket.native_), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const sockaddr_in address = LoopbackAddress(port);
  if (bind(static_cast<int>(socket.native_), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The local socket still owns its descriptor here, and its destructor closes it.
    return {};
  }
  if (listen && ::listen(static_cast<int>(socket.native_), SOMAXCONN) != 0) return {};
  return socket;
}

LoopbackSocket LoopbackSocket::Connect(std::uint16_t port) {
  LoopbackSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.native_ < 0) return {};
  const sockaddr_in address = LoopbackAddress(port);
  if (connect(static_cast<int>(socket.native_), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return {};
  }
  return socket;
}

// After Bind with port 0 this tells which port the system picked; 0 means the query failed.
std::uint16_t LoopbackSocket::Port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (getsockname(static_cast<int>(native_), reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
  return ntohs(address.sin_port);
}

LoopbackSocket LoopbackSocket::Accept() const {
  for (;;) {
    const int accepted = accept4(static_cast<int>(native_), nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted >= 0) return LoopbackSocket(accepted);
    if (errno != EINTR) return {};
  }
}

long LoopbackSocket::Receive(char* buffer, std::size_t size) const {
  for (;;) {
    const ssize_t got = recv(static_cast<int>(native_), buffer, size, 0);
    // A count of 0 must be passed on, since it marks the end of the stream; only EINTR leads to
    // another try.
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

bool LoopbackSocket::SendAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which by default
    // ends the whole process.
    const ssize_t sent = send(static_cast<int>(native_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    // The kernel may take only part: if 4 of 10 bytes went, the next round sends the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void LoopbackSocket::ShutdownSending() const { shutdown(static_cast<int>(native_), SHUT_WR); }

void LoopbackSocket::Abort() {
  // A zero linger time makes close send RST.
  const linger now{1, 0};
  // Has to precede Close, which gives up the descriptor the option is set on.
  setsockopt(static_cast<int>(native_), SOL_SOCKET, SO_LINGER, &now, sizeof now);
  Close();
}

void LoopbackSocket::Close() {
  // The member becomes kNone as the descriptor is closed, so the destructor running after Abort
  // does not close the same number twice.
  if (native_ != kNone) close(static_cast<int>(std::exchange(native_, kNone)));
}

SilentLoopback::SilentLoopback(std::uint16_t port) {
  const sockaddr_in6 address = LoopbackSix(port);
  const auto* raw = reinterpret_cast<const sockaddr*>(&address);
  const int listener = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return;
  sockets_.push_back(listener);
  if (bind(listener, raw, sizeof address) != 0 || listen(listener, 0) != 0) return;
  // Takes the one place in the queue.
  const int queued = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (queued < 0) return;
  sockets_.push_back(queued);
  if (connect(queued, raw, sizeof address) != 0) return;
  // A request after it goes unanswered.
  const int unanswered = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (unanswered < 0) return;
  sockets_.push_back(unanswered);
  if (connect(unanswered, raw, sizeof address) == 0 || errno != EINPROGRESS) return;
  pollfd watched{unanswered, POLLOUT, 0};
  silent_ = poll(&watched, 1, 500) == 0;
}

SilentLoopback::~SilentLoopback() {
  for (const std::intptr_t socket : sockets_) close(static_cast<int>(socket));
}
