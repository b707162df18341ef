#include "platform/ui/headless/WindowMailbox.h"

// The Windows window system delivers posted messages across processes by
// itself; the in-memory window system, which is for tests there, keeps to
// its own process.

namespace platform::headless {

std::unique_ptr<WindowMailbox> WindowMailbox::Open(std::uintptr_t, Deliver) { return nullptr; }

bool PostToMailbox(std::uintptr_t, ui::NoticeId) { return false; }

std::optional<std::uint32_t> MailboxProcess(std::uintptr_t) { return std::nullopt; }

}  // namespace platform::headless
