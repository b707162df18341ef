#include "platform/ui/headless/WindowTable.h"

#include "platform/ui/model/StandardControls.h"
#include "platform/ui/model/WindowGeometry.h"

namespace platform::headless {

using model::WindowKind;
using model::WindowState;
using ui::WindowHandle;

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
  return target && model::IsList(target->state, kind) ? &target->state : nullptr;
}

ui::DialogHost* WindowTable::HostOf(WindowHandle window) const {
  const WindowRecord* target = Find(window);
  return target && target->state.kind == WindowKind::Dialog ? target->host : nullptr;
}

ui::Point WindowTable::ClientOrigin(const WindowRecord& window) const {
  const ui::Point corner = model::ClientCorner(window.state);
  // A dialog's corner is on the screen; a control's in its parent's
  // client area.
  const WindowRecord* parent = window.state.kind == WindowKind::Dialog ? nullptr : Find(window.state.parent);
  if (!parent) return corner;
  const ui::Point origin = ClientOrigin(*parent);
  return {origin.x + corner.x, origin.y + corner.y};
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
