// The window table's side of the in-memory window system: finding windows
// and controls, their children, enabled and visible state, and geometry.
#include <algorithm>
#include <stdexcept>

#include "platform/CurrentProcess.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/WindowMailbox.h"
#include "platform/ui/model/WindowGeometry.h"

namespace platform::headless {

bool HeadlessWindowSystem::Exists(WindowHandle window) {
  std::lock_guard lock(mutex_);
  return windows_.Find(window) != nullptr;
}

bool HeadlessWindowSystem::IsDialogOfProcess(WindowHandle window, std::uint32_t processId) {
  {
    std::lock_guard lock(mutex_);
    if (const WindowRecord* record = windows_.Find(window))
      return record->state.kind == model::WindowKind::Dialog && processId == CurrentProcessId();
  }
  // Another process's dialogs are the mailboxes it holds.
  return MailboxProcess(static_cast<std::uintptr_t>(window)) == processId;
}

WindowHandle HeadlessWindowSystem::DialogItem(WindowHandle dialog, int id) {
  std::lock_guard lock(mutex_);
  const WindowRecord* window = windows_.Find(dialog);
  if (!window) return WindowHandle::None;
  for (const WindowHandle child : window->children) {
    if (windows_.Find(child)->state.id == id) return child;
  }
  return WindowHandle::None;
}

int HeadlessWindowSystem::ControlId(WindowHandle control) {
  std::lock_guard lock(mutex_);
  const WindowRecord* window = windows_.Find(control);
  return window ? window->state.id : 0;
}

std::vector<WindowHandle> HeadlessWindowSystem::Children(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? target->children : std::vector<WindowHandle>{};
}

void HeadlessWindowSystem::Enable(WindowHandle window, bool enable) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) target->state.enabled = enable;
}

bool HeadlessWindowSystem::IsEnabled(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target && target->state.enabled;
}

void HeadlessWindowSystem::Show(WindowHandle window, ShowCommand command) {
  std::lock_guard lock(mutex_);
  WindowRecord* target = windows_.Find(window);
  if (!target) return;
  target->state.visible = command == ShowCommand::Show;
  if (!target->state.visible) foreground_.Hidden(window);
}

bool HeadlessWindowSystem::IsVisible(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target && target->state.visible;
}

// --- geometry ---

Rect HeadlessWindowSystem::ClientRect(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? model::ClientRect(target->state) : Rect{};
}

Point HeadlessWindowSystem::ClientToScreen(WindowHandle window, Point point) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  if (!target) return point;
  const Point origin = windows_.ClientOrigin(*target);
  return {origin.x + point.x, origin.y + point.y};
}

Rect HeadlessWindowSystem::ChildRect(WindowHandle child) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(child);
  return target ? target->state.rect : Rect{};
}

void HeadlessWindowSystem::SetClientSize(WindowHandle window, ui::Size size) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) model::SetClientSize(target->state, size);
}

void HeadlessWindowSystem::Move(WindowHandle window, Rect rect, bool) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) target->state.rect = rect;
}

// --- set-up and inspection by a test ---

void HeadlessWindowSystem::ReorderChildren(WindowHandle window, const std::vector<WindowHandle>& order) {
  std::lock_guard lock(mutex_);
  WindowRecord* parent = windows_.Find(window);
  if (!parent || !std::is_permutation(order.begin(), order.end(), parent->children.begin(), parent->children.end())) {
    throw std::invalid_argument("ReorderChildren needs exactly the window's children");
  }
  parent->children = order;
}

std::optional<model::WindowState> HeadlessWindowSystem::State(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? std::optional<model::WindowState>(target->state) : std::nullopt;
}

}  // namespace platform::headless
