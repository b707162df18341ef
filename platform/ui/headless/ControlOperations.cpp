// The typed operations on the text, icons, font, edit selection, check
// state and items of the in-memory windows: each changes the window's
// state under the lock by the standard controls' rules
// (platform/ui/model/StandardControls.h). A window of the wrong kind is
// left alone, as the platform's control messages mean nothing to another
// control.
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/model/StandardControls.h"

namespace platform::headless {

using model::WindowKind;
using model::WindowState;

// --- every window ---

std::u16string HeadlessWindowSystem::Text(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? model::ShownText(target->state) : std::u16string();
}

void HeadlessWindowSystem::SetText(WindowHandle window, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) model::SetWindowText(target->state, text);
}

void HeadlessWindowSystem::SetIcons(WindowHandle window, const ui::IconImages& icons) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) {
    target->state.bigIcon = icons.bigIcon;
    target->state.smallIcon = icons.smallIcon;
  }
}

ui::IconImages HeadlessWindowSystem::Icons(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? ui::IconImages{target->state.bigIcon, target->state.smallIcon} : ui::IconImages{};
}

FontHandle HeadlessWindowSystem::Font(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? model::FontOf(target->state) : FontHandle::None;
}

void HeadlessWindowSystem::SetFont(WindowHandle window, FontHandle font, bool) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) model::SetFont(target->state, font);
}

// --- edit controls ---

void HeadlessWindowSystem::SelectText(WindowHandle edit, int start, int end) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) model::SelectText(*state, start, end);
}

void HeadlessWindowSystem::SelectTextEnd(WindowHandle edit) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) model::SelectTextEnd(*state);
}

void HeadlessWindowSystem::ReplaceSelection(WindowHandle edit, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) model::ReplaceSelection(*state, text);
}

void HeadlessWindowSystem::ScrollCaretIntoView(WindowHandle edit) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) model::ScrollCaretIntoView(*state);
}

void HeadlessWindowSystem::LimitText(WindowHandle edit, int characters) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) model::LimitText(*state, characters);
}

int HeadlessWindowSystem::TextLimit(WindowHandle edit) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ControlOf(edit, WindowKind::Edit);
  return state ? state->textLimit : 0;
}

// --- check boxes ---

bool HeadlessWindowSystem::IsChecked(WindowHandle button) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ControlOf(button, WindowKind::Button);
  return state && model::IsChecked(*state);
}

void HeadlessWindowSystem::SetChecked(WindowHandle button, bool checked) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(button, WindowKind::Button)) model::SetChecked(*state, checked);
}

// --- item lists ---

int HeadlessWindowSystem::AddItem(WindowHandle list, ListKind kind, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  WindowState* state = windows_.ListOf(list, kind);
  return state ? model::AddItem(*state, text) : -1;
}

int HeadlessWindowSystem::InsertItem(WindowHandle list, ListKind kind, int position, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  WindowState* state = windows_.ListOf(list, kind);
  return state ? model::InsertItem(*state, position, text) : -1;
}

bool HeadlessWindowSystem::DeleteItem(WindowHandle list, ListKind kind, int position) {
  std::lock_guard lock(mutex_);
  WindowState* state = windows_.ListOf(list, kind);
  return state && model::DeleteItem(*state, position);
}

int HeadlessWindowSystem::ItemCount(WindowHandle list, ListKind kind) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? model::ItemCount(*state) : 0;
}

std::u16string HeadlessWindowSystem::ItemText(WindowHandle list, ListKind kind, int position) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? model::ItemText(*state, position) : std::u16string();
}

int HeadlessWindowSystem::SelectedItem(WindowHandle list, ListKind kind) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? state->selected : -1;
}

void HeadlessWindowSystem::SelectItem(WindowHandle list, ListKind kind, int position) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ListOf(list, kind)) model::SelectItem(*state, position);
}

int HeadlessWindowSystem::FindItem(WindowHandle list, ListKind kind, std::u16string_view text, ItemMatch match) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? model::FindItem(*state, text, match) : -1;
}

}  // namespace platform::headless
