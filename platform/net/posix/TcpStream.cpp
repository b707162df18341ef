#include "platform/net/TcpStream.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/net/ConnectRace.h"
#include "platform/net/TcpWait.h"
#include "platform/posix/UniqueFd.h"

namespace platform {

namespace {

using tcp::OutcomeOf;
using tcp::Ready;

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

// The non-blocking sockets of one connect's tries.
class RaceSockets final : public tcp::RaceSockets {
 public:
  void Prepare(std::size_t tries) override { tries_.resize(tries); }

  Start Begin(std::size_t attempt, const tcp::SocketAddress& address) override {
    posix::UniqueFd fd(socket(address.family, address.socketType | SOCK_CLOEXEC | SOCK_NONBLOCK, address.protocol));
    if (!fd) return Start::Failed;
    const int connected = connect(fd.Get(), reinterpret_cast<const sockaddr*>(address.bytes.data()),
                                  static_cast<socklen_t>(address.size));
    const bool underway = connected != 0 && errno == EINPROGRESS;
    tries_[attempt] = std::move(fd);
    return connected == 0 ? Start::Connected : underway ? Start::Underway : Start::Failed;
  }

  void Drop(std::size_t attempt) override { tries_[attempt].Reset(); }

  Event Wait(const CancelSignal& cancel, long long ms) override {
    std::vector<pollfd> watched{{static_cast<int>(cancel.Native()), POLLIN, 0}};
    std::vector<std::size_t> watchedTry;
    for (std::size_t i = 0; i < tries_.size(); ++i) {
      if (!tries_[i]) continue;
      watched.push_back({tries_[i].Get(), POLLOUT, 0});
      watchedTry.push_back(i);
    }
    const int ready = poll(watched.data(), watched.size(), static_cast<int>(ms));
    if (ready < 0) return {errno == EINTR ? Event::Kind::None : Event::Kind::Broken};
    if (watched[0].revents != 0) return {Event::Kind::Cancelled};
    if (ready == 0) return {Event::Kind::TimedOut};
    for (std::size_t w = 1; w < watched.size(); ++w) {
      if (watched[w].revents == 0) continue;
      // A connection that has ended, one way or the other, says how.
      int error = 0;
      socklen_t size = sizeof error;
      const bool stands = getsockopt(watched[w].fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
      return {stands ? Event::Kind::Connected : Event::Kind::Failed, watchedTry[w - 1]};
    }
    return {Event::Kind::None};
  }

  int Take(std::size_t attempt) { return tries_[attempt].Release(); }

 private:
  std::vector<posix::UniqueFd> tries_;
};

}  // namespace

namespace tcp {

Ready WaitForSignal(const CancelSignal& signal, const WaitLimits& limits) {
  return WaitFor(static_cast<int>(signal.Native()), POLLIN, limits);
}

}  // namespace tcp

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
  RaceSockets race;
  std::size_t winner = 0;
  const TcpOutcome outcome = tcp::RaceToConnect(host, port, limits, race, 0x7FFFFFFF, winner);
  if (outcome == TcpOutcome::Done) socket_ = race.Take(winner);
  return {outcome};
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
