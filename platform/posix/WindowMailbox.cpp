#include "platform/WindowMailbox.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

#include "platform/posix/UniqueFd.h"

// A mailbox is a listening sequenced-packet socket in the abstract
// namespace, so it needs no file and disappears with its process, and a
// second process cannot bind the same name. Every connection carries one
// message and one byte of acknowledgement back.

namespace platform {
namespace {

using posix::UniqueFd;

constexpr std::size_t kMessageBytes = 4 + 8 + 8;
// A poster that says nothing, or a mailbox that does not answer, is given
// up after this long.
constexpr int kPatienceSeconds = 5;

struct Address {
  sockaddr_un address{};
  socklen_t length = 0;
};

Address MailboxAddress(std::uintptr_t window) {
  const std::string name = "orvex-window-" + std::to_string(geteuid()) + "-" + std::to_string(window);
  Address result;
  result.address.sun_family = AF_UNIX;
  // sun_path[0] stays NUL: the abstract namespace.
  std::memcpy(result.address.sun_path + 1, name.data(), name.size());
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return result;
}

void Encode(const MailboxMessage& message, unsigned char (&bytes)[kMessageBytes]) {
  std::memcpy(bytes, &message.message, 4);
  std::memcpy(bytes + 4, &message.wParam, 8);
  std::memcpy(bytes + 12, &message.lParam, 8);
}

MailboxMessage Decode(const unsigned char (&bytes)[kMessageBytes]) {
  MailboxMessage message;
  std::memcpy(&message.message, bytes, 4);
  std::memcpy(&message.wParam, bytes + 4, 8);
  std::memcpy(&message.lParam, bytes + 12, 8);
  return message;
}

bool SameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

void LimitWaits(int socket) {
  const timeval patience{kPatienceSeconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
}

class SocketMailbox final : public WindowMailbox {
 public:
  SocketMailbox(UniqueFd listening, UniqueFd stopRead, UniqueFd stopWrite, Deliver deliver)
      : listening_(std::move(listening)),
        stopRead_(std::move(stopRead)),
        stopWrite_(std::move(stopWrite)),
        deliver_(std::move(deliver)),
        thread_([this] { Serve(); }) {}

  ~SocketMailbox() override {
    stopWrite_.Reset();  // the server sees the end of the stop pipe
    thread_.join();
  }

 private:
  void Serve() {
    for (;;) {
      pollfd watched[2] = {{listening_.Get(), POLLIN, 0}, {stopRead_.Get(), POLLIN, 0}};
      if (poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      UniqueFd connection(accept4(listening_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (connection) Take(connection.Get());
    }
  }

  void Take(int connection) {
    if (!SameUser(connection)) return;
    LimitWaits(connection);
    unsigned char bytes[kMessageBytes];
    if (recv(connection, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return;
    deliver_(Decode(bytes));
    const char taken = 1;
    send(connection, &taken, 1, MSG_NOSIGNAL);
  }

  UniqueFd listening_;
  UniqueFd stopRead_;
  UniqueFd stopWrite_;
  const Deliver deliver_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WindowMailbox> WindowMailbox::Open(std::uintptr_t window, Deliver deliver) {
  UniqueFd listening(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!listening) return nullptr;
  const Address address = MailboxAddress(window);
  if (bind(listening.Get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0 ||
      listen(listening.Get(), 8) != 0) {
    return nullptr;
  }
  int stop[2];
  if (pipe2(stop, O_CLOEXEC) != 0) return nullptr;
  return std::make_unique<SocketMailbox>(std::move(listening), UniqueFd(stop[0]), UniqueFd(stop[1]),
                                         std::move(deliver));
}

bool PostToMailbox(std::uintptr_t window, const MailboxMessage& message) {
  UniqueFd connection(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!connection) return false;
  const Address address = MailboxAddress(window);
  if (connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) return false;
  // The abstract namespace has no permissions: make sure the mailbox is
  // this user's before handing it anything.
  if (!SameUser(connection.Get())) return false;
  LimitWaits(connection.Get());
  unsigned char bytes[kMessageBytes];
  Encode(message, bytes);
  if (send(connection.Get(), bytes, sizeof bytes, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof bytes)) return false;
  char taken = 0;
  return recv(connection.Get(), &taken, 1, 0) == 1;
}

}  // namespace platform
