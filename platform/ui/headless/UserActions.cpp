#include "platform/ui/headless/UserActions.h"

#include <optional>
#include <vector>

#include "platform/ui/model/StandardControls.h"

namespace platform::headless {

using ui::CommandEvent;
using ui::TrayEvent;
namespace CommandId = ui::CommandId;

namespace {

// The control if a user can reach it: it exists, is visible and enabled.
std::optional<model::WindowState> Reachable(HeadlessWindowSystem& system, WindowHandle dialog, int id) {
  const auto state = system.State(system.DialogItem(dialog, id));
  if (!state || !state->enabled || !state->visible) return std::nullopt;
  return state;
}

}  // namespace

bool Click(HeadlessWindowSystem& system, WindowHandle dialog, int id) {
  const auto button = Reachable(system, dialog, id);
  if (!button || button->kind != model::WindowKind::Button) return false;
  system.SendInput(button->handle, [&] {
    // The button may have been disabled or hidden before its thread took
    // the click: then it is not pressed.
    if (!system.IsEnabled(button->handle) || !system.IsVisible(button->handle)) return;
    if (model::ToggledByClick(*button)) system.SetChecked(button->handle, !system.IsChecked(button->handle));
    system.SendCommand(dialog, id, CommandEvent::Clicked);
  });
  return true;
}

bool Type(HeadlessWindowSystem& system, WindowHandle dialog, int id, const std::u16string& text) {
  const auto edit = Reachable(system, dialog, id);
  if (!edit || !model::TakesTyping(*edit)) return false;
  const std::u16string typed = model::TypedText(*edit, text);
  system.SendInput(edit->handle, [&] { system.SetText(edit->handle, typed); });
  return true;
}

bool Choose(HeadlessWindowSystem& system, WindowHandle dialog, int id, int index) {
  const auto box = Reachable(system, dialog, id);
  if (!box || index < 0 || index >= model::ItemCount(*box)) return false;
  const std::optional<ListKind> kind = model::ListKindOf(*box);
  if (!kind) return false;
  const bool tells = model::TellsOfChoice(*box);
  system.SendInput(box->handle, [&] {
    system.SelectItem(box->handle, *kind, index);
    if (tells) system.SendCommand(dialog, id, CommandEvent::SelectionChanged);
  });
  return true;
}

void PressEscape(HeadlessWindowSystem& system, WindowHandle dialog) {
  system.SendCommand(dialog, CommandId::Cancel, CommandEvent::Clicked);
}

bool PressCloseBox(HeadlessWindowSystem& system, WindowHandle dialog) {
  const auto state = system.State(dialog);
  if (!state || !model::HasCloseBox(*state)) return false;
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
