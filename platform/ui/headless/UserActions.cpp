#include "platform/ui/headless/UserActions.h"

#include <optional>
#include <vector>

#include "platform/ui/headless/StandardControls.h"

namespace platform::headless {

using namespace ui;

namespace {

constexpr std::uint32_t kEditLowerCase = 0x0010;
constexpr std::uint32_t kEditReadOnly = 0x0800;
constexpr std::uint32_t kSystemMenu = 0x00080000;
constexpr std::uint32_t kListNotify = 0x0001;
constexpr std::uint32_t kButtonTypeMask = 0x000F;
constexpr std::uint32_t kButtonAutoCheckBox = 0x0003;

// The control if a user can reach it: it exists, is visible and enabled.
std::optional<WindowState> Reachable(HeadlessWindowSystem& system, WindowHandle dialog, int id) {
  const auto state = system.State(system.DialogItem(dialog, id));
  if (!state || !state->enabled || !state->visible) return std::nullopt;
  return state;
}

}  // namespace

bool Click(HeadlessWindowSystem& system, WindowHandle dialog, int id) {
  const auto button = Reachable(system, dialog, id);
  if (!button || button->kind != WindowKind::Button) return false;
  system.SendInput(button->handle, [&] {
    // The button may have been disabled or hidden before its thread took
    // the click: then it is not pressed.
    if (!system.IsEnabled(button->handle) || !system.IsVisible(button->handle)) return;
    if ((button->style & kButtonTypeMask) == kButtonAutoCheckBox) {
      system.SetChecked(button->handle, !system.IsChecked(button->handle));
    }
    system.SendCommand(dialog, id, CommandEvent::Clicked);
  });
  return true;
}

bool Type(HeadlessWindowSystem& system, WindowHandle dialog, int id, const std::u16string& text) {
  const auto edit = Reachable(system, dialog, id);
  if (!edit || edit->kind != WindowKind::Edit || (edit->style & kEditReadOnly)) return false;
  std::u16string typed = text.substr(0, static_cast<std::size_t>(edit->textLimit));
  if (edit->style & kEditLowerCase) {
    for (char16_t& c : typed) c = FoldCase(c);
  }
  system.SendInput(edit->handle, [&] { system.SetText(edit->handle, typed); });
  return true;
}

bool Choose(HeadlessWindowSystem& system, WindowHandle dialog, int id, int index) {
  const auto box = Reachable(system, dialog, id);
  if (!box || index < 0 || index >= static_cast<int>(box->items.size())) return false;
  if (box->kind != WindowKind::ComboBox && box->kind != WindowKind::ListBox) return false;
  const ListKind kind = box->kind == WindowKind::ComboBox ? ListKind::DropDown : ListKind::ListBox;
  const bool notify = box->kind == WindowKind::ComboBox || (box->style & kListNotify);
  system.SendInput(box->handle, [&] {
    system.SelectItem(box->handle, kind, index);
    if (notify) system.SendCommand(dialog, id, CommandEvent::SelectionChanged);
  });
  return true;
}

void PressEscape(HeadlessWindowSystem& system, WindowHandle dialog) {
  system.SendCommand(dialog, CommandId::Cancel, CommandEvent::Clicked);
}

bool PressCloseBox(HeadlessWindowSystem& system, WindowHandle dialog) {
  const auto state = system.State(dialog);
  if (!state || !(state->style & kSystemMenu)) return false;
  // The platform turns the close box into the Cancel command.
  system.SendCommand(dialog, CommandId::Cancel, CommandEvent::Clicked);
  return true;
}

bool UseNotifyIcon(HeadlessWindowSystem& system, WindowHandle owner, IconInput input, std::uint32_t iconId) {
  if (!system.NotifyIconOf(owner, iconId)) return false;
  std::vector<TrayEvent> events;
  switch (input) {
    case IconInput::LeftClick:
      events = {TrayEvent::LeftButtonDown, TrayEvent::LeftButtonUp, TrayEvent::Select};
      break;
    case IconInput::RightClick:
      events = {TrayEvent::RightButtonDown, TrayEvent::RightButtonUp, TrayEvent::ContextMenu};
      break;
    case IconInput::KeySelect:
      events = {TrayEvent::KeySelect};
      break;
    case IconInput::MenuKey:
      events = {TrayEvent::ContextMenu};
      break;
  }
  for (const TrayEvent event : events) system.PostTrayEvent(owner, iconId, event);
  system.Flush(owner);
  return true;
}

}  // namespace platform::headless
