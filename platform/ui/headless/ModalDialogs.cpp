// A dialog's life on the in-memory window system: built from its template
// (platform/ui/model/DialogBuilder.h), initialised and shown, its modal
// loop, its end, and the destruction of its windows with what is still
// queued to them.
#include <utility>

#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/model/DialogBuilder.h"
#include "platform/ui/model/StyleWords.h"

namespace platform::headless {

using model::WindowState;

HeadlessWindowSystem::HeadlessWindowSystem()
    : queues_([this](WindowHandle target, const PostedEvent& event) { Deliver(target, event); }) {}

HeadlessWindowSystem::~HeadlessWindowSystem() = default;

DialogResult HeadlessWindowSystem::RunModalDialog(int templateId, WindowHandle, DialogHost& host) {
  Lock lock(mutex_);
  const WindowHandle dialog = CreateDialogWindows(templateId, host);
  if (dialog == WindowHandle::None) return -1;
  lock.unlock();
  const bool setFocus = host.HandleInit(dialog);
  lock.lock();

  std::function<void(WindowHandle)> action;
  if (WindowRecord* window = windows_.Find(dialog); window && !window->ended) {
    // A modal dialog is shown whatever its template's visible style says.
    window->state.visible = true;
    foreground_.Shown(dialog);
    if (setFocus) {
      for (const WindowHandle child : window->children) {
        const WindowState& control = windows_.Find(child)->state;
        if ((control.style & model::WindowStyle::TabStop) && control.enabled && control.visible) {
          foreground_.SetFocus(child);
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

  DialogResult result = 0;
  while (true) {
    const WindowRecord* window = windows_.Find(dialog);
    if (!window) break;
    if (window->ended) {
      result = window->endResult;
      break;
    }
    queues_.HandleOneOrWait(lock, true);
  }
  DestroyWindows(dialog, lock);
  return result;
}

bool HeadlessWindowSystem::EndDialog(WindowHandle dialog, DialogResult result) {
  std::lock_guard lock(mutex_);
  WindowRecord* window = windows_.Find(dialog);
  if (!window || window->state.kind != model::WindowKind::Dialog) return false;
  window->ended = true;
  window->endResult = result;
  queues_.Wake(window->thread);
  return true;
}

// The platform's dialog manager makes the dialog's font for the screen and
// gives it to the dialog and every control.
WindowHandle HeadlessWindowSystem::CreateDialogWindows(int templateId, DialogHost& host) {
  auto built = model::BuildDialog(TemplateBytes(templateId), dotsPerInch_);
  if (!built) return WindowHandle::None;
  const auto ownFont = static_cast<FontHandle>(nextHandle_++);
  fonts_[ownFont] = built->font;
  built->dialog.font = ownFont;
  const WindowHandle handle = AddWindow(std::move(built->dialog), &host);
  WindowRecord& window = *windows_.Find(handle);
  window.templateId = templateId;
  window.ownFont = ownFont;
  for (WindowState& control : built->controls) {
    control.parent = handle;
    control.font = ownFont;
    AddWindow(std::move(control), nullptr);
  }
  return handle;
}

WindowHandle HeadlessWindowSystem::AddWindow(WindowState state, DialogHost* host) {
  const WindowHandle handle = NewHandle(state.kind);
  windows_.Add(handle, std::move(state), host);
  return handle;
}

void HeadlessWindowSystem::DestroyWindows(WindowHandle dialog, Lock& lock) {
  const auto mailbox = mailboxes_.extract(dialog);
  const WindowRecord* ending = windows_.Find(dialog);
  if (!ending) return;
  DialogHost* host = ending->host;
  lock.unlock();
  // Closed unlocked: a notice it is delivering right now needs the lock.
  if (mailbox) mailbox.mapped().reset();
  host->HandleDestroy();
  lock.lock();
  const WindowRecord* window = windows_.Find(dialog);
  std::vector<WindowHandle> gone = window->children;
  gone.push_back(dialog);
  if (window->ownFont != FontHandle::None) fonts_.erase(window->ownFont);
  for (const WindowHandle handle : gone) {
    windows_.Erase(handle);
    timers_.EndWith(handle);
    queues_.FailQueuedTo(handle);
    foreground_.Forget(handle);
  }
  dialogsChanged_.notify_all();
  lock.unlock();
  host->HandleDestroyed();
  lock.lock();
}

// --- set-up and waiting by a test ---

void HeadlessWindowSystem::SetDotsPerInch(int dotsPerInch) {
  std::lock_guard lock(mutex_);
  dotsPerInch_ = dotsPerInch;
}

void HeadlessWindowSystem::WhenShown(int templateId, std::function<void(WindowHandle)> action) {
  std::lock_guard lock(mutex_);
  whenShown_[templateId] = std::move(action);
}

WindowHandle HeadlessWindowSystem::WaitForDialog(int templateId, std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  WindowHandle found = WindowHandle::None;
  dialogsChanged_.wait_for(lock, timeout, [&] {
    found = windows_.RunningDialog(templateId);
    return found != WindowHandle::None;
  });
  return found;
}

}  // namespace platform::headless
