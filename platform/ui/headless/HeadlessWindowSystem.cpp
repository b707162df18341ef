#include "platform/ui/headless/HeadlessWindowSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Resources.h"
#include "platform/ui/headless/HeadlessMetrics.h"
#include "platform/ui/headless/StandardControls.h"
#include "platform/ui/MessageBoxes.h"

namespace platform::headless {

namespace CommandId = ui::CommandId;

// A call or input sent to a window, run on the window's thread while its
// sender waits.
struct HeadlessWindowSystem::Sent {
  WindowHandle target;
  std::function<void()> run;
  ThreadQueue* sender;
  bool done = false;
  bool ran = false;
};

// A place in a thread's posted events that another thread waits for.
struct HeadlessWindowSystem::Mark {
  ThreadQueue* waiter;
  bool reached = false;
};

// What the platform posts: they wait for a message loop and come after
// everything sent.
namespace {
struct NoticeEvent {
  NoticeId notice;
};
struct TrayIconEvent {
  std::uint32_t iconId;
  TrayEvent event;
};
struct NotificationAreaCreatedEvent {};
struct TimerEvent {
  ui::TimerId timer;
};
// Only marks a place in the queue.
struct NoEvent {};
}  // namespace

struct HeadlessWindowSystem::Posted {
  WindowHandle target;
  std::variant<NoticeEvent, TrayIconEvent, NotificationAreaCreatedEvent, TimerEvent, NoEvent> event;
  // Reached once the event has been handled (or dropped with its window).
  std::shared_ptr<Mark> mark = nullptr;
};

struct HeadlessWindowSystem::ThreadQueue {
  std::deque<std::shared_ptr<Sent>> sent;
  std::deque<Posted> posted;
  std::condition_variable wake;
};

HeadlessWindowSystem::HeadlessWindowSystem() = default;
HeadlessWindowSystem::~HeadlessWindowSystem() = default;

// --- the window table ---

HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(WindowHandle handle) {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

const HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(WindowHandle handle) const {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

HeadlessWindowSystem::ThreadQueue& HeadlessWindowSystem::QueueOf(std::thread::id thread) {
  auto& queue = queues_[thread];
  if (!queue) queue = std::make_unique<ThreadQueue>();
  return *queue;
}

WindowHandle HeadlessWindowSystem::AddWindow(WindowState state, DialogHost* host) {
  state.handle = NewHandle(state.kind);
  state.thread = std::this_thread::get_id();
  auto window = std::make_unique<Window>();
  window->host = host;
  window->state = std::move(state);
  const WindowHandle handle = window->state.handle;
  if (Window* parent = Find(window->state.parent)) parent->children.push_back(handle);
  windows_[handle] = std::move(window);
  return handle;
}

std::span<const std::uint8_t> HeadlessWindowSystem::DialogTemplate(int id) const {
  std::lock_guard lock(mutex_);
  return TemplateBytes(id);
}

std::span<const std::uint8_t> HeadlessWindowSystem::TemplateBytes(int id) const {
  const auto added = templates_.find(id);
  if (added != templates_.end()) return added->second;
  return ProgramResource(ResourceType::Dialog, static_cast<std::uint16_t>(id));
}

// --- modal dialogs and their queues ---

DialogResult HeadlessWindowSystem::RunModalDialog(int templateId, WindowHandle, DialogHost& host) {
  Lock lock(mutex_);
  const WindowHandle dialog = CreateDialogWindows(templateId, host);
  if (dialog == WindowHandle::None) return -1;
  lock.unlock();
  const bool setFocus = host.HandleInit(dialog);
  lock.lock();

  std::function<void(WindowHandle)> action;
  if (Window* window = Find(dialog); window && !window->ended) {
    // A modal dialog is shown whatever its template's visible style says.
    window->state.visible = true;
    if (!anotherProgramInFront_) foreground_ = dialog;
    if (setFocus) {
      constexpr std::uint32_t kTabStop = 0x00010000;
      for (const WindowHandle child : window->children) {
        const WindowState& control = Find(child)->state;
        if ((control.style & kTabStop) && control.enabled && control.visible) {
          focus_ = child;
          break;
        }
      }
    }
    window->running = true;
    dialogsChanged_.notify_all();
    const auto shown = whenShown_.find(templateId);
    if (shown != whenShown_.end()) {
      action = std::move(shown->second);
      whenShown_.erase(shown);
    }
  }
  if (action) {
    lock.unlock();
    action(dialog);
    lock.lock();
  }

  ThreadQueue& queue = QueueOf(std::this_thread::get_id());
  DialogResult result = 0;
  while (true) {
    const Window* window = Find(dialog);
    if (!window) break;
    if (window->ended) {
      result = window->endResult;
      break;
    }
    if (!HandleOneQueued(queue, lock, true)) queue.wake.wait(lock);
  }
  DestroyWindows(dialog, lock);
  return result;
}

bool HeadlessWindowSystem::HandleOneQueued(ThreadQueue& queue, Lock& lock, bool includePosted) {
  if (!queue.sent.empty()) {
    const auto item = queue.sent.front();
    queue.sent.pop_front();
    lock.unlock();
    item->run();
    lock.lock();
    item->ran = true;
    item->done = true;
    item->sender->wake.notify_all();
    return true;
  }
  if (includePosted && !queue.posted.empty()) {
    const Posted item = std::move(queue.posted.front());
    queue.posted.pop_front();
    lock.unlock();
    Deliver(item);
    lock.lock();
    if (item.mark) {
      item.mark->reached = true;
      item.mark->waiter->wake.notify_all();
    }
    return true;
  }
  return false;
}

void HeadlessWindowSystem::Deliver(const Posted& item) {
  DialogHost* host = HostOf(item.target);
  if (!host) return;
  if (const auto* notice = std::get_if<NoticeEvent>(&item.event)) {
    host->HandleNotice(notice->notice);
  } else if (const auto* tray = std::get_if<TrayIconEvent>(&item.event)) {
    host->HandleTrayEvent(tray->iconId, tray->event);
  } else if (std::holds_alternative<NotificationAreaCreatedEvent>(item.event)) {
    host->HandleNotificationAreaCreated();
  } else if (const auto* timer = std::get_if<TimerEvent>(&item.event)) {
    // A timer killed after its event was queued takes the event with it.
    Lock lock(mutex_);
    if (!timers_.contains({item.target, timer->timer})) return;
    lock.unlock();
    host->HandleTimer(timer->timer);
  }
}

DialogHost* HeadlessWindowSystem::HostOf(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  return target && target->state.kind == WindowKind::Dialog ? target->host : nullptr;
}

bool HeadlessWindowSystem::EndDialog(WindowHandle dialog, DialogResult result) {
  std::lock_guard lock(mutex_);
  Window* window = Find(dialog);
  if (!window || window->state.kind != WindowKind::Dialog) return false;
  window->ended = true;
  window->endResult = result;
  QueueOf(window->state.thread).wake.notify_all();
  return true;
}

template <typename Run>
bool HeadlessWindowSystem::SendAndWait(WindowHandle window, Run&& run, Lock& lock) {
  const Window* target = Find(window);
  if (!target) return false;
  const auto me = std::this_thread::get_id();
  if (target->state.thread == me) {
    lock.unlock();
    run();
    return true;
  }
  ThreadQueue& mine = QueueOf(me);
  auto item = std::make_shared<Sent>(Sent{window, std::function<void()>(std::forward<Run>(run)), &mine});
  ThreadQueue& theirs = QueueOf(target->state.thread);
  theirs.sent.push_back(item);
  theirs.wake.notify_all();
  sentQueued_.notify_all();
  // While waiting, this thread still runs what is sent to its own windows,
  // so two threads sending to each other do not dead-lock.
  while (!item->done) {
    if (!HandleOneQueued(mine, lock, false)) mine.wake.wait(lock);
  }
  lock.unlock();
  return item->ran;
}

bool HeadlessWindowSystem::SendCall(WindowHandle window, const std::function<void()>& call) {
  Lock lock(mutex_);
  const Window* target = Find(window);
  if (!target || target->state.kind != WindowKind::Dialog || !target->host) return false;
  // The host is looked up when the call runs: by then the window may be
  // gone, and the call must not run.
  bool ran = false;
  const bool taken = SendAndWait(
      window,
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
  return SendAndWait(window, input, lock);
}

bool HeadlessWindowSystem::SendCommand(WindowHandle dialog, int controlId, CommandEvent event) {
  Lock lock(mutex_);
  const Window* target = Find(dialog);
  if (!target || target->state.kind != WindowKind::Dialog || !target->host) return false;
  return SendAndWait(
      dialog,
      [this, dialog, controlId, event] {
        if (DialogHost* host = HostOf(dialog)) host->HandleCommand(controlId, event);
      },
      lock);
}

bool HeadlessWindowSystem::WaitAnsweringSentMessages(const std::function<bool()>& wait) {
  Lock lock(mutex_);
  ThreadQueue& mine = QueueOf(std::this_thread::get_id());
  bool done = false;
  bool result = false;
  lock.unlock();
  std::thread waiter([&] {
    const bool outcome = wait();
    std::lock_guard guard(mutex_);
    result = outcome;
    done = true;
    mine.wake.notify_all();
  });
  lock.lock();
  while (!done) {
    if (!HandleOneQueued(mine, lock, false)) mine.wake.wait(lock);
  }
  lock.unlock();
  waiter.join();
  return result;
}

bool HeadlessWindowSystem::PostEvent(Posted item) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(item.target);
  if (!target) return false;
  ThreadQueue& queue = QueueOf(target->state.thread);
  queue.posted.push_back(std::move(item));
  queue.wake.notify_all();
  return true;
}

bool HeadlessWindowSystem::PostNotice(WindowHandle window, NoticeId notice) {
  if (PostEvent({window, NoticeEvent{notice}})) return true;
  return PostToMailbox(static_cast<std::uintptr_t>(window), notice);
}

bool HeadlessWindowSystem::PostTrayEvent(WindowHandle owner, std::uint32_t iconId, TrayEvent event) {
  return PostEvent({owner, TrayIconEvent{iconId, event}});
}

std::shared_ptr<HeadlessWindowSystem::Mark> HeadlessWindowSystem::QueueMarked(std::thread::id thread, Posted item) {
  item.mark = std::make_shared<Mark>(Mark{&QueueOf(std::this_thread::get_id())});
  ThreadQueue& queue = QueueOf(thread);
  queue.posted.push_back(item);
  queue.wake.notify_all();
  return item.mark;
}

void HeadlessWindowSystem::WaitForMark(const std::shared_ptr<Mark>& mark, std::thread::id markThread, Lock& lock) {
  ThreadQueue& mine = QueueOf(std::this_thread::get_id());
  const bool ownQueue = markThread == std::this_thread::get_id();
  while (!mark->reached) {
    if (!HandleOneQueued(mine, lock, ownQueue)) mine.wake.wait(lock);
  }
}

void HeadlessWindowSystem::DestroyWindows(WindowHandle dialog, Lock& lock) {
  const auto mailbox = mailboxes_.extract(dialog);
  const Window* ending = Find(dialog);
  if (!ending) return;
  DialogHost* host = ending->host;
  lock.unlock();
  // Closed unlocked: a notice it is delivering right now needs the lock.
  if (mailbox) mailbox.mapped().reset();
  host->HandleDestroy();
  lock.lock();
  Window* window = Find(dialog);
  std::vector<WindowHandle> gone = window->children;
  gone.push_back(dialog);
  if (window->ownFont != FontHandle::None) fonts_.erase(window->ownFont);
  for (const WindowHandle handle : gone) {
    windows_.erase(handle);
    std::erase_if(timers_, [&](const auto& timer) { return timer.first.first == handle; });
    FailQueuedTo(handle);
    if (foreground_ == handle) foreground_ = WindowHandle::None;
    if (focus_ == handle) focus_ = WindowHandle::None;
  }
  dialogsChanged_.notify_all();
  lock.unlock();
  host->HandleDestroyed();
  lock.lock();
}

void HeadlessWindowSystem::FailQueuedTo(WindowHandle handle) {
  for (auto& [thread, queue] : queues_) {
    std::erase_if(queue->sent, [&](const std::shared_ptr<Sent>& sent) {
      if (sent->target != handle) return false;
      sent->done = true;
      sent->sender->wake.notify_all();
      return true;
    });
    std::erase_if(queue->posted, [&](const Posted& posted) {
      if (posted.target != handle) return false;
      if (posted.mark) {
        posted.mark->reached = true;
        posted.mark->waiter->wake.notify_all();
      }
      return true;
    });
  }
}

// --- windows ---

bool HeadlessWindowSystem::Exists(WindowHandle window) {
  std::lock_guard lock(mutex_);
  return Find(window) != nullptr;
}

bool HeadlessWindowSystem::SetTimer(WindowHandle window, ui::TimerId id, std::uint32_t intervalMs) {
  std::lock_guard lock(mutex_);
  if (!Find(window)) return false;
  const std::chrono::milliseconds interval(intervalMs);
  timers_[{window, id}] = Timer{interval, clock_ + interval};
  return true;
}

void HeadlessWindowSystem::KillTimer(WindowHandle window, ui::TimerId id) {
  std::lock_guard lock(mutex_);
  timers_.erase({window, id});
}

void HeadlessWindowSystem::AdvanceClock(std::chrono::milliseconds elapsed) {
  std::vector<std::pair<std::shared_ptr<Mark>, std::thread::id>> marks;
  Lock lock(mutex_);
  clock_ += elapsed;
  for (auto& [key, timer] : timers_) {
    if (timer.due > clock_) continue;
    timer.due = clock_ + timer.interval;
    const std::thread::id thread = Find(key.first)->state.thread;
    marks.emplace_back(QueueMarked(thread, {key.first, TimerEvent{key.second}}), thread);
  }
  for (const auto& [mark, thread] : marks) WaitForMark(mark, thread, lock);
}

WindowHandle HeadlessWindowSystem::DialogItem(WindowHandle dialog, int id) {
  std::lock_guard lock(mutex_);
  const Window* window = Find(dialog);
  if (!window) return WindowHandle::None;
  for (const WindowHandle child : window->children) {
    if (Find(child)->state.id == id) return child;
  }
  return WindowHandle::None;
}

int HeadlessWindowSystem::ControlId(WindowHandle control) {
  std::lock_guard lock(mutex_);
  const Window* window = Find(control);
  return window ? window->state.id : 0;
}

WindowHandle HeadlessWindowSystem::FirstChild(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const Window* parent = Find(window);
  return parent && !parent->children.empty() ? parent->children.front() : WindowHandle::None;
}

WindowHandle HeadlessWindowSystem::NextSibling(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const Window* child = Find(window);
  const Window* parent = child ? Find(child->state.parent) : nullptr;
  if (!parent) return WindowHandle::None;
  const auto at = std::find(parent->children.begin(), parent->children.end(), window);
  return at + 1 < parent->children.end() ? *(at + 1) : WindowHandle::None;
}

void HeadlessWindowSystem::Enable(WindowHandle window, bool enable) {
  std::lock_guard lock(mutex_);
  if (Window* target = Find(window)) target->state.enabled = enable;
}

bool HeadlessWindowSystem::IsEnabled(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  return target && target->state.enabled;
}

void HeadlessWindowSystem::Show(WindowHandle window, ShowCommand command) {
  std::lock_guard lock(mutex_);
  Window* target = Find(window);
  if (!target) return;
  target->state.visible = command == ShowCommand::Show;
  if (!target->state.visible && foreground_ == window) foreground_ = WindowHandle::None;
}

bool HeadlessWindowSystem::IsVisible(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  return target && target->state.visible;
}

bool HeadlessWindowSystem::BringToForeground(WindowHandle window) {
  std::lock_guard lock(mutex_);
  Window* target = Find(window);
  if (!target) return false;
  if (anotherProgramInFront_) {
    if (!foregroundHandedOn_) return false;
    anotherProgramInFront_ = false;
    foregroundHandedOn_ = false;
  }
  foreground_ = window;
  target->state.flashing = false;
  return true;
}

bool HeadlessWindowSystem::AllowForeground(WindowHandle window) {
  std::lock_guard lock(mutex_);
  // Only windows of this system: the process of another one is not here.
  if (!Find(window)) return false;
  foregroundHandedOn_ = true;
  return true;
}

void HeadlessWindowSystem::FlashUntilActivated(WindowHandle window) {
  std::lock_guard lock(mutex_);
  Window* target = Find(window);
  if (target && foreground_ != window) target->state.flashing = true;
}

void HeadlessWindowSystem::ActivateByUser(WindowHandle window) {
  std::lock_guard lock(mutex_);
  Window* target = Find(window);
  if (!target) return;
  anotherProgramInFront_ = false;
  foregroundHandedOn_ = false;
  foreground_ = window;
  target->state.flashing = false;
}

void HeadlessWindowSystem::GiveForegroundToAnotherProgram() {
  std::lock_guard lock(mutex_);
  foreground_ = WindowHandle::None;
  anotherProgramInFront_ = true;
  foregroundHandedOn_ = false;
}

void HeadlessWindowSystem::Focus(WindowHandle window) {
  std::lock_guard lock(mutex_);
  if (Find(window)) focus_ = window;
}

// --- geometry ---

Point HeadlessWindowSystem::ClientOrigin(const Window& window) const {
  const Rect& rect = window.state.rect;
  if (window.state.kind != WindowKind::Dialog) {
    const Window* parent = Find(window.state.parent);
    const Point origin = parent ? ClientOrigin(*parent) : Point{};
    return {origin.x + rect.left, origin.y + rect.top};
  }
  const Rect frame = FrameAround({}, window.state.style, window.hasMenu, window.state.exStyle);
  return {rect.left - frame.left, rect.top - frame.top};
}

Rect HeadlessWindowSystem::ClientRect(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  if (!target) return {};
  const Rect& rect = target->state.rect;
  if (target->state.kind != WindowKind::Dialog) return {0, 0, rect.Width(), rect.Height()};
  const Rect frame = FrameAround({}, target->state.style, target->hasMenu, target->state.exStyle);
  return {0, 0, rect.Width() - frame.Width(), rect.Height() - frame.Height()};
}

Point HeadlessWindowSystem::ClientToScreen(WindowHandle window, Point point) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  if (!target) return point;
  const Point origin = ClientOrigin(*target);
  return {origin.x + point.x, origin.y + point.y};
}

Rect HeadlessWindowSystem::ChildRect(WindowHandle child) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(child);
  return target ? target->state.rect : Rect{};
}

Rect HeadlessWindowSystem::OuterRect(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) {
  return FrameAround(client, style, hasMenu, exStyle);
}

void HeadlessWindowSystem::Move(WindowHandle window, Rect rect, bool) {
  std::lock_guard lock(mutex_);
  if (Window* target = Find(window)) target->state.rect = rect;
}

// --- fonts, icons, boxes, notification area ---

FontHandle HeadlessWindowSystem::NewFont(const FontDescription& font) {
  std::lock_guard lock(mutex_);
  const auto handle = static_cast<FontHandle>(nextHandle_++);
  fonts_[handle] = font;
  return handle;
}

void HeadlessWindowSystem::DeleteFont(FontHandle font) {
  std::lock_guard lock(mutex_);
  if (fonts_.erase(font) == 0) ++badFontDeletes_;
}

FontMeasure HeadlessWindowSystem::MeasureFont(WindowHandle, FontHandle font, std::string_view sample) {
  std::lock_guard lock(mutex_);
  const auto found = fonts_.find(font);
  // A font that does not exist cannot be selected: the context keeps its
  // default font.
  const FontDescription measured = found == fonts_.end() ? FontDescription{} : found->second;
  return {CharHeight(measured), TextWidth(measured, sample)};
}

ui::IconImages HeadlessWindowSystem::LoadIconResource(int id) {
  if (ProgramResource(ResourceType::GroupIcon, static_cast<std::uint16_t>(id)).empty()) return {};
  // The platform gives the same shared icons for every load of one
  // resource: one for each size.
  const auto resource = static_cast<std::uint16_t>(id);
  return {static_cast<IconHandle>(0x10000000u + resource), static_cast<IconHandle>(0x20000000u + resource)};
}

int HeadlessWindowSystem::ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                                         std::uint32_t style) {
  std::lock_guard lock(mutex_);
  messageBoxes_.push_back({owner, std::u16string(text), std::u16string(caption), style});
  if (!messageBoxAnswers_.empty()) {
    const int answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
    return answer;
  }
  const bool yesNo = (style & ui::MessageBoxStyle::ButtonsMask) == ui::MessageBoxStyle::YesNo;
  return yesNo ? CommandId::Yes : CommandId::Ok;
}

bool HeadlessWindowSystem::NotifyIcon(NotifyIconAction action, const NotifyIconRecord& record) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(record.owner, record.iconId);
  const bool exists = notifyIcons_.contains(key);
  bool succeeded = false;
  switch (action) {
    case NotifyIconAction::Add:
      succeeded = !exists && Find(record.owner) != nullptr;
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
    for (const auto& [handle, window] : windows_) {
      if (window->state.kind == WindowKind::Dialog && window->state.parent == WindowHandle::None)
        topLevel.push_back(handle);
    }
  }
  for (const WindowHandle window : topLevel) PostEvent({window, NotificationAreaCreatedEvent{}});
}

std::optional<NotifyIconRecord> HeadlessWindowSystem::NotifyIconOf(WindowHandle owner, std::uint32_t iconId) const {
  std::lock_guard lock(mutex_);
  const auto found = notifyIcons_.find({owner, iconId});
  return found == notifyIcons_.end() ? std::nullopt : std::optional<NotifyIconRecord>(found->second);
}

// --- set-up and inspection for tests ---

void HeadlessWindowSystem::SetDotsPerInch(int dotsPerInch) {
  std::lock_guard lock(mutex_);
  dotsPerInch_ = dotsPerInch;
}

void HeadlessWindowSystem::AddTemplate(int id, std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  templates_[id] = std::move(bytes);
}

void HeadlessWindowSystem::WhenShown(int templateId, std::function<void(WindowHandle)> action) {
  std::lock_guard lock(mutex_);
  whenShown_[templateId] = std::move(action);
}

void HeadlessWindowSystem::QueueMessageBoxAnswer(int commandId) {
  std::lock_guard lock(mutex_);
  messageBoxAnswers_.push_back(commandId);
}

void HeadlessWindowSystem::ReorderChildren(WindowHandle window, const std::vector<WindowHandle>& order) {
  std::lock_guard lock(mutex_);
  Window* parent = Find(window);
  if (!parent || !std::is_permutation(order.begin(), order.end(), parent->children.begin(), parent->children.end())) {
    throw std::invalid_argument("ReorderChildren needs exactly the window's children");
  }
  parent->children = order;
}

void HeadlessWindowSystem::Flush(WindowHandle window) {
  Lock lock(mutex_);
  const Window* target = Find(window);
  if (!target) return;
  const std::thread::id thread = target->state.thread;
  WaitForMark(QueueMarked(thread, {window, NoEvent{}}), thread, lock);
}

bool HeadlessWindowSystem::WaitForWaitingSender(WindowHandle window, std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  return sentQueued_.wait_for(lock, timeout, [&] {
    for (const auto& [thread, queue] : queues_)
      for (const auto& item : queue->sent)
        if (item->target == window) return true;
    return false;
  });
}

WindowHandle HeadlessWindowSystem::WaitForDialog(int templateId, std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  WindowHandle found = WindowHandle::None;
  dialogsChanged_.wait_for(lock, timeout, [&] {
    for (const auto& [handle, window] : windows_) {
      if (window->templateId == templateId && window->running && !window->ended) {
        found = handle;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::optional<WindowState> HeadlessWindowSystem::State(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  return target ? std::optional<WindowState>(target->state) : std::nullopt;
}

std::vector<WindowHandle> HeadlessWindowSystem::Children(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  return target ? target->children : std::vector<WindowHandle>{};
}

std::vector<MessageBoxRecord> HeadlessWindowSystem::MessageBoxes() const {
  std::lock_guard lock(mutex_);
  return messageBoxes_;
}

std::vector<NotifyIconCall> HeadlessWindowSystem::NotifyIconCalls() const {
  std::lock_guard lock(mutex_);
  return notifyIconCalls_;
}

std::optional<FontDescription> HeadlessWindowSystem::Font(FontHandle font) const {
  std::lock_guard lock(mutex_);
  const auto found = fonts_.find(font);
  return found == fonts_.end() ? std::nullopt : std::optional<FontDescription>(found->second);
}

int HeadlessWindowSystem::LiveFontCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(fonts_.size());
}

int HeadlessWindowSystem::BadFontDeletes() const {
  std::lock_guard lock(mutex_);
  return badFontDeletes_;
}

int HeadlessWindowSystem::LiveTimerCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(timers_.size());
}

WindowHandle HeadlessWindowSystem::ForegroundWindow() const {
  std::lock_guard lock(mutex_);
  return foreground_;
}

WindowHandle HeadlessWindowSystem::FocusedWindow() const {
  std::lock_guard lock(mutex_);
  return focus_;
}

}  // namespace platform::headless
