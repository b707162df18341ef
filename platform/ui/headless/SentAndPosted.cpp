// What reaches the in-memory windows through their threads' queues
// (ThreadQueues.h): calls, input, commands and the session's end sent from
// any thread, and the notices, notification-area events and timers posted
// to them.
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

DialogHost* HeadlessWindowSystem::HostOf(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  return windows_.HostOf(window);
}

// --- sent ---

bool HeadlessWindowSystem::SendCall(WindowHandle window, const std::function<void()>& call) {
  Lock lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  if (!target || target->state.kind != model::WindowKind::Dialog || !target->host) return false;
  // The host is looked up when the call runs: by then the window may be
  // gone, and the call must not run.
  bool ran = false;
  const bool taken = queues_.SendAndWait(
      target->thread, window,
      [&] {
        if (DialogHost* host = HostOf(window)) {
          ran = true;
          host->HandleCall(call);
        }
      },
      lock);
  return taken && ran;
}

bool HeadlessWindowSystem::SendInput(WindowHandle window, const std::function<void()>& input) {
  Lock lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  if (!target) return false;
  return queues_.SendAndWait(target->thread, window, input, lock);
}

bool HeadlessWindowSystem::SendCommand(WindowHandle dialog, int controlId, CommandEvent event) {
  Lock lock(mutex_);
  const WindowRecord* target = windows_.Find(dialog);
  if (!target || target->state.kind != model::WindowKind::Dialog || !target->host) return false;
  return queues_.SendAndWait(
      target->thread, dialog,
      [this, dialog, controlId, event] {
        if (DialogHost* host = HostOf(dialog)) host->HandleCommand(controlId, event);
      },
      lock);
}

void HeadlessWindowSystem::EndSession() {
  std::vector<WindowHandle> topLevel;
  {
    std::lock_guard lock(mutex_);
    topLevel = windows_.TopLevelDialogs();
  }
  for (const WindowHandle window : topLevel) {
    // A dialog that has ended meanwhile gets nothing.
    static_cast<void>(SendInput(window, [this, window] {
      if (DialogHost* host = HostOf(window)) host->HandleSessionEnd();
    }));
  }
}

bool HeadlessWindowSystem::WaitAnsweringSentMessages(const std::function<bool()>& wait) {
  Lock lock(mutex_);
  return queues_.WaitAnsweringSent(wait, lock);
}

bool HeadlessWindowSystem::WaitForWaitingSender(WindowHandle window, std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  return queues_.WaitForWaitingSender(window, timeout, lock);
}

// --- posted ---

bool HeadlessWindowSystem::PostEvent(WindowHandle target, PostedEvent event) {
  std::lock_guard lock(mutex_);
  const WindowRecord* window = windows_.Find(target);
  if (!window) return false;
  queues_.Post(window->thread, target, std::move(event));
  return true;
}

bool HeadlessWindowSystem::PostNotice(WindowHandle window, NoticeId notice) {
  if (PostEvent(window, NoticeEvent{notice})) return true;
  return PostToMailbox(static_cast<std::uintptr_t>(window), notice);
}

bool HeadlessWindowSystem::PostTrayEvent(WindowHandle owner, std::uint32_t iconId, TrayEvent event) {
  return PostEvent(owner, TrayIconEvent{iconId, event});
}

void HeadlessWindowSystem::Deliver(WindowHandle target, const PostedEvent& event) {
  DialogHost* host = HostOf(target);
  if (!host) return;
  if (const auto* notice = std::get_if<NoticeEvent>(&event)) {
    host->HandleNotice(notice->notice);
  } else if (const auto* tray = std::get_if<TrayIconEvent>(&event)) {
    host->HandleTrayEvent(tray->iconId, tray->event);
  } else if (std::holds_alternative<NotificationAreaCreatedEvent>(event)) {
    host->HandleNotificationAreaCreated();
  } else if (const auto* timer = std::get_if<TimerEvent>(&event)) {
    // A timer killed after its event was queued takes the event with it.
    Lock lock(mutex_);
    if (!timers_.Contains(target, timer->timer)) return;
    lock.unlock();
    host->HandleTimer(timer->timer);
  }
}

void HeadlessWindowSystem::Flush(WindowHandle window) {
  Lock lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  if (!target) return;
  const std::thread::id thread = target->thread;
  queues_.WaitForMark(queues_.PostMarked(thread, window, NoEvent{}), thread, lock);
}

// --- timers ---

bool HeadlessWindowSystem::SetTimer(WindowHandle window, ui::TimerId id, std::uint32_t intervalMs) {
  std::lock_guard lock(mutex_);
  if (!windows_.Find(window)) return false;
  timers_.Set(window, id, std::chrono::milliseconds(intervalMs));
  return true;
}

void HeadlessWindowSystem::KillTimer(WindowHandle window, ui::TimerId id) {
  std::lock_guard lock(mutex_);
  timers_.Kill(window, id);
}

void HeadlessWindowSystem::AdvanceClock(std::chrono::milliseconds elapsed) {
  std::vector<std::pair<std::shared_ptr<ThreadQueues::Mark>, std::thread::id>> marks;
  Lock lock(mutex_);
  for (const auto& [window, timer] : timers_.Advance(elapsed)) {
    const std::thread::id thread = windows_.Find(window)->thread;
    marks.emplace_back(queues_.PostMarked(thread, window, TimerEvent{timer}), thread);
  }
  for (const auto& [mark, thread] : marks) queues_.WaitForMark(mark, thread, lock);
}

int HeadlessWindowSystem::LiveTimerCount() const {
  std::lock_guard lock(mutex_);
  return timers_.Count();
}

}  // namespace platform::headless
