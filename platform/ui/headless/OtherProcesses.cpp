// The in-memory window system's path for notices from other processes:
// dialogs whose mailbox (platform/ui/headless/WindowMailbox.h) other processes of the
// user post to, for a program that runs on this window system for real.
#include <algorithm>

#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

void HeadlessWindowSystem::AcceptPostsFromOtherProcesses(std::vector<NoticeId> notices) {
  std::lock_guard lock(mutex_);
  acceptedFromOtherProcesses_ = std::move(notices);
}

WindowHandle HeadlessWindowSystem::NewHandle(model::WindowKind kind) {
  if (kind != model::WindowKind::Dialog || acceptedFromOtherProcesses_.empty()) {
    return static_cast<WindowHandle>(nextHandle_++);
  }
  // Handles are numbered per process, so another process may have the
  // same one: take the next number whose mailbox is free. A system without
  // mailboxes gives none at all; the dialog then has none either.
  constexpr int kAttempts = 1024;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto handle = static_cast<WindowHandle>(nextHandle_++);
    auto deliver = [this, handle, accepted = acceptedFromOtherProcesses_](NoticeId notice) {
      if (std::find(accepted.begin(), accepted.end(), notice) == accepted.end()) return;
      PostNotice(handle, notice);
    };
    if (auto mailbox = WindowMailbox::Open(static_cast<std::uintptr_t>(handle), std::move(deliver))) {
      mailboxes_[handle] = std::move(mailbox);
      return handle;
    }
  }
  return static_cast<WindowHandle>(nextHandle_++);
}

}  // namespace platform::headless
