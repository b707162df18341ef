// The typed operations on the text, icons, font, edit selection, check
// state and items of the in-memory windows: each changes the window's
// state under the lock (platform/ui/headless/StandardControls.h). A window of
// the wrong kind is left alone, as the platform's control messages mean
// nothing to another control.
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/StandardControls.h"

namespace platform::headless {

// --- every window ---

std::u16string HeadlessWindowSystem::Text(WindowHandle window) {
  std::lock_guard lock(mutex_);
  const WindowRecord* target = windows_.Find(window);
  return target ? ShownText(target->state) : std::u16string();
}

void HeadlessWindowSystem::SetText(WindowHandle window, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  if (WindowRecord* target = windows_.Find(window)) SetWindowText(target->state, text);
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
  return target && !IsPicture(target->state) ? target->state.font : FontHandle::None;
}

// A dialog keeps reporting the font it was created with.
void HeadlessWindowSystem::SetFont(WindowHandle window, FontHandle font, bool) {
  std::lock_guard lock(mutex_);
  WindowRecord* target = windows_.Find(window);
  if (target && target->state.kind != WindowKind::Dialog && !IsPicture(target->state)) target->state.font = font;
}

// --- edit controls ---

void HeadlessWindowSystem::SelectText(WindowHandle edit, int start, int end) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) headless::SelectText(*state, start, end);
}

void HeadlessWindowSystem::SelectTextEnd(WindowHandle edit) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) {
    state->selStart = state->selEnd = static_cast<int>(state->text.size());
  }
}

void HeadlessWindowSystem::ReplaceSelection(WindowHandle edit, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) headless::ReplaceSelection(*state, text);
}

void HeadlessWindowSystem::ScrollCaretIntoView(WindowHandle edit) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) state->scrolledTo = state->selEnd;
}

void HeadlessWindowSystem::LimitText(WindowHandle edit, int characters) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(edit, WindowKind::Edit)) headless::LimitText(*state, characters);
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
  return state && state->check != 0;
}

void HeadlessWindowSystem::SetChecked(WindowHandle button, bool checked) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ControlOf(button, WindowKind::Button)) state->check = checked ? 1 : 0;
}

// --- item lists ---

int HeadlessWindowSystem::AddItem(WindowHandle list, ListKind kind, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  WindowState* state = windows_.ListOf(list, kind);
  return state ? headless::AddItem(*state, text) : -1;
}

int HeadlessWindowSystem::InsertItem(WindowHandle list, ListKind kind, int position, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  WindowState* state = windows_.ListOf(list, kind);
  return state ? headless::InsertItem(*state, position, text) : -1;
}

bool HeadlessWindowSystem::DeleteItem(WindowHandle list, ListKind kind, int position) {
  std::lock_guard lock(mutex_);
  WindowState* state = windows_.ListOf(list, kind);
  return state && headless::DeleteItem(*state, position);
}

int HeadlessWindowSystem::ItemCount(WindowHandle list, ListKind kind) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? static_cast<int>(state->items.size()) : 0;
}

std::u16string HeadlessWindowSystem::ItemText(WindowHandle list, ListKind kind, int position) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  if (!state || position < 0 || position >= static_cast<int>(state->items.size())) return {};
  return state->items[static_cast<std::size_t>(position)];
}

int HeadlessWindowSystem::SelectedItem(WindowHandle list, ListKind kind) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? state->selected : -1;
}

void HeadlessWindowSystem::SelectItem(WindowHandle list, ListKind kind, int position) {
  std::lock_guard lock(mutex_);
  if (WindowState* state = windows_.ListOf(list, kind)) headless::SelectItem(*state, position);
}

int HeadlessWindowSystem::FindItem(WindowHandle list, ListKind kind, std::u16string_view text, ItemMatch match) {
  std::lock_guard lock(mutex_);
  const WindowState* state = windows_.ListOf(list, kind);
  return state ? headless::FindItem(*state, text, match) : -1;
}

}  // namespace platform::headless
