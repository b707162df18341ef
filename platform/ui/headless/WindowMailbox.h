#pragma once
// Notices (ui::NoticeId) posted to a window of another process of the same
// user, for a window system that has no such path of its own (the
// in-memory one on Linux; the real Windows one posts across processes
// itself).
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
#include <optional>

#include "platform/ui/Types.h"

namespace platform::headless {

class WindowMailbox {
 public:
  using Deliver = std::function<void(ui::NoticeId)>;

  // Opens the mailbox of `window` and hands every notice posted to it to
  // `deliver`, on a thread of the mailbox, one at a time; the poster's
  // PostToMailbox returns once `deliver` has returned. nullptr when
  // another live process holds that mailbox or the system has none.
  static std::unique_ptr<WindowMailbox> Open(std::uintptr_t window, Deliver deliver);

  // Closes the mailbox: a notice being delivered completes first, later
  // posts fail.
  virtual ~WindowMailbox() = default;

 protected:
  WindowMailbox() = default;
};

// Posts `notice` to the mailbox of `window` in another process. True once
// that process has taken it; false when no process holds that mailbox, or
// it does not take the notice.
bool PostToMailbox(std::uintptr_t window, ui::NoticeId notice);

// The process that holds the mailbox of `window`, if another process of
// this user does.
std::optional<std::uint32_t> MailboxProcess(std::uintptr_t window);

}  // namespace platform::headless
