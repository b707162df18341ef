#include "platform/headless/UserActions.h"

#include <optional>
#include <vector>

#include "platform/headless/StandardControls.h"

namespace platform::headless {

using namespace ui;

namespace {

constexpr std::uint32_t kEditLowerCase = 0x0010;
constexpr std::uint32_t kEditReadOnly = 0x0800;
constexpr std::uint32_t kSystemMenu = 0x00080000;
constexpr std::uint32_t kListNotify = 0x0001;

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
  system.Send(button->handle, ButtonMsg::Click, 0, 0);
  return true;
}

bool Type(HeadlessWindowSystem& system, WindowHandle dialog, int id, const std::u16string& text) {
  const auto edit = Reachable(system, dialog, id);
  if (!edit || edit->kind != WindowKind::Edit || (edit->style & kEditReadOnly)) return false;
  std::u16string typed = text.substr(0, static_cast<std::size_t>(edit->textLimit));
  if (edit->style & kEditLowerCase) {
    for (char16_t& c : typed) c = FoldCase(c);
  }
  system.Send(edit->handle, Msg::SetText, 0, reinterpret_cast<LParam>(typed.c_str()));
  return true;
}

bool Choose(HeadlessWindowSystem& system, WindowHandle dialog, int id, int index) {
  const auto box = Reachable(system, dialog, id);
  if (!box || index < 0 || index >= static_cast<int>(box->items.size())) return false;
  if (box->kind == WindowKind::ComboBox) {
    system.Send(box->handle, ComboMsg::SetCurSel, static_cast<WParam>(index), 0);
    system.Send(dialog, Msg::Command, CommandWParam(id, Notify::ComboSelChange), static_cast<LParam>(box->handle));
    return true;
  }
  if (box->kind != WindowKind::ListBox) return false;
  system.Send(box->handle, ListMsg::SetCurSel, static_cast<WParam>(index), 0);
  if (box->style & kListNotify) {
    system.Send(dialog, Msg::Command, CommandWParam(id, Notify::ListSelChange), static_cast<LParam>(box->handle));
  }
  return true;
}

void PressEscape(HeadlessWindowSystem& system, WindowHandle dialog) {
  system.Send(dialog, Msg::Command, CommandWParam(CommandId::Cancel), 0);
}

bool PressCloseBox(HeadlessWindowSystem& system, WindowHandle dialog) {
  const auto state = system.State(dialog);
  if (!state || !(state->style & kSystemMenu)) return false;
  system.Send(dialog, Msg::Close, 0, 0);
  return true;
}

bool UseNotifyIcon(HeadlessWindowSystem& system, WindowHandle owner, IconInput input, std::uint32_t iconId) {
  const auto icon = system.NotifyIconOf(owner, iconId);
  if (!icon) return false;
  std::vector<LParam> events;
  switch (input) {
    case IconInput::LeftClick:
      events = {Msg::LeftButtonDown, Msg::LeftButtonUp, NotifyIconEvent::Select};
      break;
    case IconInput::RightClick:
      events = {Msg::RightButtonDown, Msg::RightButtonUp, Msg::ContextMenu};
      break;
    case IconInput::KeySelect:
      events = {NotifyIconEvent::KeySelect};
      break;
    case IconInput::MenuKey:
      events = {Msg::ContextMenu};
      break;
  }
  for (const LParam event : events) system.Post(owner, icon->callbackMessage, iconId, event);
  system.Flush(owner);
  return true;
}

}  // namespace platform::headless
