#include "platform/net/TcpStream.h"
#include "platform/net/TcpWait.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

namespace platform {

namespace {

using tcp::OutcomeOf;
using tcp::Ready;

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Waits until `fd` is ready for `events`, the limits run out, or the
// signal is raised.
Ready WaitFor(int fd, short events, const WaitLimits& limits) {
  for (;;) {
    const std::optional<long long> ms = tcp::NextWaitMs(limits, 0x7FFFFFFF);
    if (!ms) return Ready::TimedOut;
    pollfd watched[2] = {{fd, events, 0}, {static_cast<int>(limits.cancel.Native()), POLLIN, 0}};
    const int ready = poll(watched, 2, static_cast<int>(*ms));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Ready::Failed;
    }
    if (watched[1].revents != 0) return Ready::Cancelled;
    if (ready == 0) {
      // The stall ran out, or the deadline did: either ends the step.
      return Ready::TimedOut;
    }
    return Ready::Yes;
  }
}

}  // namespace

TcpStream::TcpStream(TcpStream&& other) noexcept : socket_(std::exchange(other.socket_, kNone)) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    Close();
    socket_ = std::exchange(other.socket_, kNone);
  }
  return *this;
}

TcpStream::~TcpStream() { Close(); }

void TcpStream::Close() {
  if (socket_ != kNone) close(static_cast<int>(std::exchange(socket_, kNone)));
}

bool TcpStream::NetworkingAvailable(std::string&) { return true; }

TcpResult TcpStream::Connect(const std::string& host, std::uint16_t port, const WaitLimits& limits) {
  Close();
  if (limits.cancel.Cancelled()) return {TcpOutcome::Cancelled};
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    return {TcpOutcome::NoAddress};
  }
  const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);

  for (const addrinfo* address = found; address; address = address->ai_next) {
    const int fd =
        socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
    if (fd < 0) continue;
    socket_ = fd;
    if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) return {};
    if (errno == EINPROGRESS) {
      const Ready ready = WaitFor(fd, POLLOUT, limits);
      int error = 0;
      socklen_t size = sizeof error;
      if (ready == Ready::Yes && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return {};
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
  const int fd = static_cast<int>(socket_);
  while (!bytes.empty()) {
    if (limits.cancel.Cancelled()) return {TcpOutcome::Cancelled};
    // No SIGPIPE when the peer has gone: the error says so instead.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const Ready ready = WaitFor(fd, POLLOUT, limits);
      if (ready != Ready::Yes) return {OutcomeOf(ready)};
      continue;
    }
    return {TcpOutcome::Broken};
  }
  return {};
}

TcpResult TcpStream::Receive(char* buffer, std::size_t size, const WaitLimits& limits) {
  const int fd = static_cast<int>(socket_);
  for (;;) {
    if (limits.cancel.Cancelled()) return {TcpOutcome::Cancelled};
    const ssize_t got = recv(fd, buffer, size, 0);
    if (got > 0) return {TcpOutcome::Done, static_cast<std::size_t>(got)};
    if (got == 0) return {TcpOutcome::Closed};
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return {TcpOutcome::Broken};
    const Ready ready = WaitFor(fd, POLLIN, limits);
    if (ready != Ready::Yes) return {OutcomeOf(ready)};
  }
}

}  // namespace platform
