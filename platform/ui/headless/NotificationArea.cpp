// The notification area of the in-memory window system: the icons it
// shows, the record of every call, the shell's restart, which loses the
// icons and tells every top-level dialog, and a shell not ready for icons.
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

bool HeadlessWindowSystem::NotifyIcon(NotifyIconAction action, const NotifyIconRecord& record) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(record.owner, record.iconId);
  const bool exists = notifyIcons_.contains(key);
  bool succeeded = false;
  switch (action) {
    case NotifyIconAction::Add:
      succeeded = !exists && windows_.Find(record.owner) != nullptr;
      if (succeeded && failingIconAdds_ > 0) {
        --failingIconAdds_;
        succeeded = false;
        if (failedAddsTaken_) notifyIcons_[key] = record;
        break;
      }
      if (succeeded) notifyIcons_[key] = record;
      break;
    case NotifyIconAction::Modify:
      succeeded = exists;
      if (succeeded) notifyIcons_[key] = record;
      break;
    case NotifyIconAction::Delete:
      succeeded = notifyIcons_.erase(key) > 0;
      break;
  }
  notifyIconCalls_.push_back({action, record, succeeded});
  return succeeded;
}

void HeadlessWindowSystem::RecreateNotificationArea() {
  std::vector<WindowHandle> topLevel;
  {
    std::lock_guard lock(mutex_);
    notifyIcons_.clear();
    topLevel = windows_.TopLevelDialogs();
  }
  for (const WindowHandle window : topLevel) PostEvent(window, NotificationAreaCreatedEvent{});
}

void HeadlessWindowSystem::FailNextIconAdds(int count, bool takenAnyway) {
  std::lock_guard lock(mutex_);
  failingIconAdds_ = count;
  failedAddsTaken_ = takenAnyway;
}

std::optional<NotifyIconRecord> HeadlessWindowSystem::NotifyIconOf(WindowHandle owner, std::uint32_t iconId) const {
  std::lock_guard lock(mutex_);
  const auto found = notifyIcons_.find({owner, iconId});
  return found == notifyIcons_.end() ? std::nullopt : std::optional<NotifyIconRecord>(found->second);
}

std::vector<NotifyIconCall> HeadlessWindowSystem::NotifyIconCalls() const {
  std::lock_guard lock(mutex_);
  return notifyIconCalls_;
}

}  // namespace platform::headless
