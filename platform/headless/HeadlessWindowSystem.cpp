#include "platform/headless/HeadlessWindowSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Resources.h"
#include "platform/headless/HeadlessMetrics.h"
#include "platform/headless/StandardControls.h"
#include "platform/ui/MessageBoxes.h"

namespace platform::headless {

namespace CommandId = ui::CommandId;
namespace Msg = ui::Msg;


struct HeadlessWindowSystem::SentMessage {
  WindowHandle target;
  MessageId message;
  WParam wParam;
  LParam lParam;
  ThreadQueue* sender;
  bool done = false;
  MessageResult result = 0;
};

// A place in a thread's posted messages that a flushing thread waits for.
struct HeadlessWindowSystem::FlushMark {
  // The queue of the thread that made the mark, whose wake is notified when the mark is reached.
  ThreadQueue* waiter;
  bool reached = false;
};

struct HeadlessWindowSystem::ThreadQueue {
  struct Posted {
    WindowHandle target;
    MessageId message;
    WParam wParam;
    LParam lParam;
    std::shared_ptr<FlushMark> flush = nullptr;
  };
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::deque<Posted> posted;
  // Serves both for new work and for the end of this thread's own waits, so whoever wakes must
  // check its condition again.
  std::condition_variable wake;
};

HeadlessWindowSystem::HeadlessWindowSystem() = default;
// Defaulted here because destroying the queues needs the complete ThreadQueue type.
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

// Makes a thread's queue on first use; needs mutex_ held. Each queue is allocated on its own, so
// references to it stay good when the table grows.
HeadlessWindowSystem::ThreadQueue& HeadlessWindowSystem::QueueOf(std::thread::id thread) {
  auto& queue = queues_[thread];
  if (!queue) queue = std::make_unique<ThreadQueue>();
  return *queue;
}

// Needs mutex_ held. The creating thread becomes the window's thread, the one that runs what is
// sent or posted to it. Children are appended to the parent, so creation order is child order.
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

// Needs mutex_ held, which a thread cannot lock twice; DialogTemplate is the locking way in. An
// added template hides the program's own resource with the same id.
std::span<const std::uint8_t> HeadlessWindowSystem::TemplateBytes(int id) const {
  const auto added = templates_.find(id);
  if (added != templates_.end()) return added->second;
  return ProgramResource(ResourceType::Dialog, static_cast<std::uint16_t>(id));
}

// --- modal dialogs and messages ---

MessageResult HeadlessWindowSystem::RunModalDialog(int templateId, WindowHandle, DialogHost& host) {
  Lock lock(mutex_);
  const WindowHandle dialog = CreateDialogWindows(templateId, host);
  if (dialog == WindowHandle::None) return -1;
  lock.unlock();
  const bool setFocus = Dispatch(dialog, Msg::InitDialog, 0, 0) != 0;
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
  MessageResult result = 0;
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
    const MessageResult result = Dispatch(item->target, item->message, item->wParam, item->lParam);
    lock.lock();
    item->result = result;
    item->done = true;
    item->sender->wake.notify_all();
    return true;
  }
  if (includePosted && !queue.posted.empty()) {
    const auto item = queue.posted.front();
    queue.posted.pop_front();
    if (item.flush) {
      item.flush->reached = true;
      item.flush->waiter->wake.notify_all();
      return true;
    }
    lock.unlock();
    Dispatch(item.target, item.message, item.wParam, item.lParam);
    lock.lock();
    return true;
  }
  return false;
}

bool HeadlessWindowSystem::EndDialog(WindowHandle dialog, MessageResult result) {
  std::lock_guard lock(mutex_);
  Window* window = Find(dialog);
  if (!window || window->state.kind != WindowKind::Dialog) return false;
  window->ended = true;
  window->endResult = result;
  QueueOf(window->state.thread).wake.notify_all();
  return true;
}

MessageResult HeadlessWindowSystem::Send(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
  Lock lock(mutex_);
  const Window* target = Find(window);
  if (!target) return 0;
  const auto me = std::this_thread::get_id();
  if (target->state.thread == me) {
    lock.unlock();
    return Dispatch(window, message, wParam, lParam);
  }
  ThreadQueue& mine = QueueOf(me);
  auto item = std::make_shared<SentMessage>(SentMessage{window, message, wParam, lParam, &mine});
  ThreadQueue& theirs = QueueOf(target->state.thread);
  theirs.sent.push_back(item);
  theirs.wake.notify_all();
  sentQueued_.notify_all();
  // While waiting, this thread still handles messages sent to its own
  // windows, so two threads sending to each other do not dead-lock.
  while (!item->done) {
    if (!HandleOneQueued(mine, lock, false)) mine.wake.wait(lock);
  }
  return item->result;
}

// The wait moves to a helper thread so that this one can go on running calls sent to its windows.
// Without that, a wait for a thread that is itself sending here would never end. Posted events
// stay queued meanwhile.
bool HeadlessWindowSystem::WaitAnsweringSentMessages(const std::function<bool()>& wait) {
  Lock lock(mutex_);
  ThreadQueue& mine = QueueOf(std::this_thread::get_id());
  bool done = false;
  bool result = false;
  lock.unlock();
  std::thread waiter([&] {
    const bool outcome = wait();
    std::lock_guard guard(mutex_);
    // Written under the lock and before done, so the waiting thread cannot miss the wake-up or
    // read an unset result.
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

bool HeadlessWindowSystem::Post(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
  Lock lock(mutex_);
  const Window* target = Find(window);
  if (!target) {
    lock.unlock();
    return PostToMailbox(static_cast<std::uintptr_t>(window), {message, wParam, lParam});
  }
  ThreadQueue& queue = QueueOf(target->state.thread);
  queue.posted.push_back({window, message, wParam, lParam});
  queue.wake.notify_all();
  return true;
}

MessageResult HeadlessWindowSystem::Dispatch(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
  Lock lock(mutex_);
  const Window* target = Find(window);
  if (!target) return 0;
  DialogHost* host = target->state.kind == WindowKind::Dialog ? target->host : nullptr;
  lock.unlock();
  if (host) {
    MessageResult result = 0;
    if (host->HandleDialogMessage(window, message, wParam, lParam, result)) return result;
  }
  return DefaultProcedure(window, message, wParam, lParam);
}

MessageResult HeadlessWindowSystem::DefaultProcedure(WindowHandle window, MessageId message, WParam wParam,
                                                     LParam lParam) {
  Lock lock(mutex_);
  Window* target = Find(window);
  if (!target) return 0;
  const StandardReply reply = StandardProcedure(target->state, message, wParam, lParam);
  if (!reply.command) return reply.result;
  const bool isDialog = target->state.kind == WindowKind::Dialog;
  const WindowHandle receiver = isDialog ? window : target->state.parent;
  const LParam from = isDialog ? 0 : static_cast<LParam>(window);
  lock.unlock();
  Dispatch(receiver, Msg::Command, *reply.command, from);
  return reply.result;
}

void HeadlessWindowSystem::DestroyWindows(WindowHandle dialog, Lock& lock) {
  const auto mailbox = mailboxes_.extract(dialog);
  lock.unlock();
  // Closed unlocked: a message it is delivering right now needs the lock.
  if (mailbox) mailbox.mapped().reset();
  Dispatch(dialog, Msg::Destroy, 0, 0);
  Dispatch(dialog, Msg::NcDestroy, 0, 0);
  lock.lock();
  Window* window = Find(dialog);
  if (!window) return;
  std::vector<WindowHandle> gone = window->children;
  gone.push_back(dialog);
  if (window->ownFont != FontHandle::None) fonts_.erase(window->ownFont);
  for (const WindowHandle handle : gone) {
    windows_.erase(handle);
    std::erase_if(timers_, [&](const auto& timer) { return timer.first.first == handle; });
    FailMessagesTo(handle);
    if (foreground_ == handle) foreground_ = WindowHandle::None;
    if (focus_ == handle) focus_ = WindowHandle::None;
  }
  dialogsChanged_.notify_all();
}

void HeadlessWindowSystem::FailMessagesTo(WindowHandle handle) {
  for (auto& [thread, queue] : queues_) {
    auto& sent = queue->sent;
    for (auto it = sent.begin(); it != sent.end();) {
      if ((*it)->target != handle) {
        ++it;
        continue;
      }
      (*it)->done = true;
      (*it)->sender->wake.notify_all();
      it = sent.erase(it);
    }
    std::erase_if(queue->posted, [&](const ThreadQueue::Posted& posted) {
      if (posted.target != handle) return false;
      if (posted.flush) {
        posted.flush->reached = true;
        posted.flush->waiter->wake.notify_all();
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

// Setting an id again restarts that timer with the new interval. Time comes from the simulated
// clock, so nothing fires until AdvanceClock.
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
  std::vector<TimerKey> due;
  {
    std::lock_guard lock(mutex_);
    clock_ += elapsed;
    for (auto& [key, timer] : timers_) {
      if (timer.due > clock_) continue;
      timer.due = clock_ + timer.interval;
      due.push_back(key);
    }
  }
  for (const auto& [window, id] : due) {
    Lock lock(mutex_);
    // An earlier timer's handler may have killed this one.
    if (!timers_.contains({window, id})) continue;
    lock.unlock();
    Send(window, Msg::Timer, id, 0);
  }
}

// Searches direct children only; where ids repeat, the first in child order wins.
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

// Follows the parent's child list, so a dialog without a parent and the last child both give None.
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
  // Commands other than Show hide the window. Hiding the foreground window leaves no window in
  // front, but the focus is not changed.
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
  // While another program is in front, this works only after AllowForeground, and one success uses
  // that permission up.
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
  // A single flag, not kept per window: the next BringToForeground uses it, whichever window it
  // names.
  foregroundHandedOn_ = true;
  return true;
}

// Does nothing for the window already in front. BringToForeground or ActivateByUser ends the
// flashing.
void HeadlessWindowSystem::FlashUntilActivated(WindowHandle window) {
  std::lock_guard lock(mutex_);
  Window* target = Find(window);
  if (target && foreground_ != window) target->state.flashing = true;
}

// Stands for a click by the user, so it needs no permission even when another program is in front.
void HeadlessWindowSystem::ActivateByUser(WindowHandle window) {
  std::lock_guard lock(mutex_);
  Window* target = Find(window);
  if (!target) return;
  anotherProgramInFront_ = false;
  foregroundHandedOn_ = false;
  foreground_ = window;
  target->state.flashing = false;
}

// Also withdraws a permission not yet used; windows that flash go on flashing.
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
  // The frame around an empty client is just what the frame adds: 6 by 25 with a caption and no
  // menu, so an outer 306 by 225 leaves 300 by 200.
  const Rect frame = FrameAround({}, target->state.style, target->hasMenu, target->state.exStyle);
  return {0, 0, rect.Width() - frame.Width(), rect.Height() - frame.Height()};
}

Point HeadlessWindowSystem::ClientToScreen(WindowHandle window, Point point) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(window);
  // An unknown window leaves the point unchanged.
  if (!target) return point;
  const Point origin = ClientOrigin(*target);
  return {origin.x + point.x, origin.y + point.y};
}

Rect HeadlessWindowSystem::ChildRect(WindowHandle child) {
  std::lock_guard lock(mutex_);
  const Window* target = Find(child);
  return target ? target->state.rect : Rect{};
}

// Touches no guarded state, so it takes no lock.
Rect HeadlessWindowSystem::OuterRect(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) {
  return FrameAround(client, style, hasMenu, exStyle);
}

// Stores the rectangle as given: the outer one on the screen for a dialog, relative to the
// parent's client area for a control.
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
  // Unknown and already deleted fonts are counted, so a test can find a double delete.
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
  // The id fits in 16 bits, so the two sizes never share a handle: id 5 gives 0x10000005 and
  // 0x20000005.
  return {static_cast<IconHandle>(0x10000000u + resource), static_cast<IconHandle>(0x20000000u + resource)};
}

// Records the box and returns at once. Queued answers are used first, in order; without one, a
// yes-no box answers Yes and others Ok.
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

// Add fails for an icon that exists or an owner that does not; Modify and Delete fail for an icon
// that does not exist. Failed calls are recorded too.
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
  for (const WindowHandle window : topLevel) Post(window, Msg::NotificationAreaCreated, 0, 0);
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

// Holds one action per template, so a second call before the dialog is shown replaces the first.
void HeadlessWindowSystem::WhenShown(int templateId, std::function<void(WindowHandle)> action) {
  std::lock_guard lock(mutex_);
  whenShown_[templateId] = std::move(action);
}

void HeadlessWindowSystem::QueueMessageBoxAnswer(int commandId) {
  std::lock_guard lock(mutex_);
  messageBoxAnswers_.push_back(commandId);
}

// Changes what depends on child order: DialogItem, the sibling walk and the choice of the first
// focus. The check keeps children from being lost or doubled, as NextSibling relies on finding
// each child in its parent's list.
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
  ThreadQueue& mine = QueueOf(std::this_thread::get_id());
  const auto mark = std::make_shared<FlushMark>(FlushMark{&mine});
  ThreadQueue& theirs = QueueOf(target->state.thread);
  theirs.posted.push_back({window, 0, 0, 0, mark});
  theirs.wake.notify_all();
  while (!mark->reached) {
    if (!HandleOneQueued(mine, lock, false)) mine.wake.wait(lock);
  }
}

// Sees only calls still in a queue; one already taken out to run does not count. False means the
// time ran out.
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
  // The condition is checked before sleeping, so a dialog already running is found at once. On
  // timeout the handle stays None.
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

// Returns a copy, as the other inspection functions do, so the result stays usable after the lock
// is released.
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

// Includes the fonts of dialogs that are still open.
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

// None when another program is in front, and also after the foreground window was hidden or
// destroyed.
WindowHandle HeadlessWindowSystem::ForegroundWindow() const {
  std::lock_guard lock(mutex_);
  return foreground_;
}

WindowHandle HeadlessWindowSystem::FocusedWindow() const {
  std::lock_guard lock(mutex_);
  return focus_;
}

}  // namespace platform::headless
