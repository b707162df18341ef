#include "platform/ui/headless/WindowMailbox.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/posix/UniqueFd.h"

// A mailbox is a listening sequenced-packet socket in the abstract
// namespace, so it needs no file and disappears with its process, and a
// second process cannot bind the same name. Every connection carries one
// message and one byte of acknowledgement back. A message is the triple a
// window message has, and a notice travels as the platform posts it: the
// message WM_APP + notice with both parameters 0, so that a program of an
// older or a newer build still understands it; anything else is not a
// notice and is refused.

namespace platform::headless {
namespace {

using posix::UniqueFd;

constexpr std::size_t kMessageBytes = 4 + 8 + 8;
// The platform's range of messages for a program's own use (WM_APP up to
// and without 0xC000).
constexpr std::uint32_t kFirstAppMessage = 0x8000;
constexpr std::uint32_t kEndOfAppMessages = 0xC000;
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

// False for a notice beyond the platform's range of private messages.
bool Encode(ui::NoticeId notice, unsigned char (&bytes)[kMessageBytes]) {
  const std::uint32_t message = kFirstAppMessage + notice;
  if (message >= kEndOfAppMessages) return false;
  std::memset(bytes, 0, sizeof bytes);
  std::memcpy(bytes, &message, 4);
  return true;
}

std::optional<ui::NoticeId> Decode(const unsigned char (&bytes)[kMessageBytes]) {
  std::uint32_t message = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  std::memcpy(&message, bytes, 4);
  std::memcpy(&wParam, bytes + 4, 8);
  std::memcpy(&lParam, bytes + 12, 8);
  if (message < kFirstAppMessage || message >= kEndOfAppMessages || wParam != 0 || lParam != 0) return std::nullopt;
  return static_cast<ui::NoticeId>(message - kFirstAppMessage);
}

std::optional<ucred> Peer(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return std::nullopt;
  return peer;
}

bool SameUser(int socket) {
  const auto peer = Peer(socket);
  return peer && peer->uid == geteuid();
}

// A connection to the mailbox of `window`, or an empty one.
UniqueFd ConnectTo(std::uintptr_t window) {
  UniqueFd connection(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!connection) return {};
  const Address address = MailboxAddress(window);
  if (connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) return {};
  return connection;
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
    const auto notice = Decode(bytes);
    if (!notice) return;
    deliver_(*notice);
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

bool PostToMailbox(std::uintptr_t window, ui::NoticeId notice) {
  unsigned char bytes[kMessageBytes];
  if (!Encode(notice, bytes)) return false;
  UniqueFd connection = ConnectTo(window);
  if (!connection) return false;
  // The abstract namespace has no permissions: make sure the mailbox is
  // this user's before handing it anything.
  if (!SameUser(connection.Get())) return false;
  LimitWaits(connection.Get());
  if (send(connection.Get(), bytes, sizeof bytes, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof bytes)) return false;
  char taken = 0;
  return recv(connection.Get(), &taken, 1, 0) == 1;
}

std::optional<std::uint32_t> MailboxProcess(std::uintptr_t window) {
  // The mailbox takes a connection that sends nothing for nothing.
  const UniqueFd connection = ConnectTo(window);
  const auto peer = connection ? Peer(connection.Get()) : std::nullopt;
  if (!peer || peer->uid != geteuid()) return std::nullopt;
  return static_cast<std::uint32_t>(peer->pid);
}

}  // namespace platform::headless
