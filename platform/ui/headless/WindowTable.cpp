#include "platform/ui/headless/WindowTable.h"

#include "platform/ui/headless/HeadlessMetrics.h"
#include "platform/ui/headless/StandardControls.h"

namespace platform::headless {

WindowRecord* WindowTable::Find(WindowHandle handle) {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

const WindowRecord* WindowTable::Find(WindowHandle handle) const {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

WindowRecord& WindowTable::Add(WindowHandle handle, WindowState state, ui::DialogHost* host) {
  state.handle = handle;
  auto window = std::make_unique<WindowRecord>();
  window->thread = std::this_thread::get_id();
  window->host = host;
  window->state = std::move(state);
  if (WindowRecord* parent = Find(window->state.parent)) parent->children.push_back(handle);
  WindowRecord& added = *window;
  windows_[handle] = std::move(window);
  return added;
}

void WindowTable::Erase(WindowHandle handle) { windows_.erase(handle); }

WindowState* WindowTable::ControlOf(WindowHandle window, WindowKind kind) {
  WindowRecord* target = Find(window);
  return target && target->state.kind == kind ? &target->state : nullptr;
}

WindowState* WindowTable::ListOf(WindowHandle list, ui::ListKind kind) {
  WindowRecord* target = Find(list);
  return target && IsList(target->state, kind) ? &target->state : nullptr;
}

ui::DialogHost* WindowTable::HostOf(WindowHandle window) const {
  const WindowRecord* target = Find(window);
  return target && target->state.kind == WindowKind::Dialog ? target->host : nullptr;
}

ui::Point WindowTable::ClientOrigin(const WindowRecord& window) const {
  const Rect& rect = window.state.rect;
  if (window.state.kind != WindowKind::Dialog) {
    const WindowRecord* parent = Find(window.state.parent);
    const ui::Point origin = parent ? ClientOrigin(*parent) : ui::Point{};
    return {origin.x + rect.left, origin.y + rect.top};
  }
  const Rect frame = FrameAround({}, window.state.style, window.hasMenu, window.state.exStyle);
  return {rect.left - frame.left, rect.top - frame.top};
}

std::vector<WindowHandle> WindowTable::TopLevelDialogs() const {
  std::vector<WindowHandle> topLevel;
  for (const auto& [handle, window] : windows_) {
    if (window->state.kind == WindowKind::Dialog && window->state.parent == WindowHandle::None)
      topLevel.push_back(handle);
  }
  return topLevel;
}

WindowHandle WindowTable::RunningDialog(int templateId) const {
  for (const auto& [handle, window] : windows_) {
    if (window->templateId == templateId && window->running && !window->ended) return handle;
  }
  return WindowHandle::None;
}

}  // namespace platform::headless
