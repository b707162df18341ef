// The in-memory window system's path for messages from other processes:
// dialogs whose mailbox (platform/WindowMailbox.h) other processes of the
// user post to, for a program that runs on this window system for real.
#include <algorithm>

#include "platform/headless/HeadlessWindowSystem.h"

namespace platform::headless {

void HeadlessWindowSystem::AcceptPostsFromOtherProcesses(std::vector<MessageId> messages) {
  std::lock_guard lock(mutex_);
  acceptedFromOtherProcesses_ = std::move(messages);
}

WindowHandle HeadlessWindowSystem::NewHandle(WindowKind kind) {
  if (kind != WindowKind::Dialog || acceptedFromOtherProcesses_.empty()) {
    return static_cast<WindowHandle>(nextHandle_++);
  }
  // Handles are numbered per process, so another process may have the
  // same one: take the next number whose mailbox is free. A system without
  // mailboxes gives none at all; the dialog then has none either.
  constexpr int kAttempts = 1024;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto handle = static_cast<WindowHandle>(nextHandle_++);
    auto deliver = [this, handle, accepted = acceptedFromOtherProcesses_](const MailboxMessage& posted) {
      if (std::find(accepted.begin(), accepted.end(), posted.message) == accepted.end()) return;
      Post(handle, posted.message, static_cast<WParam>(posted.wParam), static_cast<LParam>(posted.lParam));
    };
    if (auto mailbox = WindowMailbox::Open(static_cast<std::uintptr_t>(handle), std::move(deliver))) {
      mailboxes_[handle] = std::move(mailbox);
      return handle;
    }
  }
  return static_cast<WindowHandle>(nextHandle_++);
}

}  // namespace platform::headless
