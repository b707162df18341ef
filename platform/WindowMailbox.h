#pragma once
// Messages posted to a window of another process of the same user, for a
// window system that has no such path of its own (the in-memory one on
// Linux; the real Windows one posts across processes itself).
//
// A window that other processes may post to opens the mailbox named after
// its handle. Only one live process can hold a mailbox, so a window system
// picks handles whose mailbox it could open; a mailbox is gone with its
// process. Only processes of the same user can post.
//
// Linux: an abstract-namespace socket per mailbox, with the poster's user
// checked on every connection. Windows: no mailboxes (Open gives nullptr,
// Post false).
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

struct MailboxMessage {
  std::uint32_t message = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
};

class WindowMailbox {
 public:
  using Deliver = std::function<void(const MailboxMessage&)>;

  // Opens the mailbox of `window` and hands every message posted to it to
  // `deliver`, on a thread of the mailbox, one at a time; the poster's Post
  // returns once `deliver` has returned. nullptr when another live process
  // holds that mailbox or the system has none.
  static std::unique_ptr<WindowMailbox> Open(std::uintptr_t window, Deliver deliver);

  // Closes the mailbox: a message being delivered completes first, later
  // posts fail.
  virtual ~WindowMailbox() = default;

 protected:
  WindowMailbox() = default;
};

// Posts `message` to the mailbox of `window` in another process. True once
// that process has taken it; false when no process holds that mailbox.
bool PostToMailbox(std::uintptr_t window, const MailboxMessage& message);

}  // namespace platform
