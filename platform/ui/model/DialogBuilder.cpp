#include "platform/ui/model/DialogBuilder.h"

#include <string_view>
#include <utility>

#include "platform/ui/model/DialogTemplate.h"
#include "platform/ui/model/FixedMetrics.h"
#include "platform/ui/model/StandardControls.h"
#include "platform/ui/model/StyleWords.h"

namespace platform::ui::model {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A control's window class, by the predefined class's number or name.
WindowKind KindOf(const NameOrOrdinal& windowClass) {
  if (windowClass.isOrdinal) {
    switch (windowClass.ordinal) {
      case 0x80:
        return WindowKind::Button;
      case 0x81:
        return WindowKind::Edit;
      case 0x82:
        return WindowKind::Static;
      case 0x83:
        return WindowKind::ListBox;
      case 0x85:
        return WindowKind::ComboBox;
      default:
        return WindowKind::Other;
    }
  }
  constexpr std::pair<std::u16string_view, WindowKind> kNamed[] = {{u"Button", WindowKind::Button},
                                                                   {u"Edit", WindowKind::Edit},
                                                                   {u"Static", WindowKind::Static},
                                                                   {u"ListBox", WindowKind::ListBox},
                                                                   {u"ComboBox", WindowKind::ComboBox}};
  for (const auto& [name, kind] : kNamed) {
    if (EqualIgnoringCase(windowClass.name, name)) return kind;
  }
  return WindowKind::Other;
}

struct BaseUnits {
  int x;
  int y;
  Rect Map(int left, int top, int width, int height) const {
    const int l = MulDiv(left, x, 4);
    const int t = MulDiv(top, y, 8);
    return {l, t, l + MulDiv(width, x, 4), t + MulDiv(height, y, 8)};
  }
};

}  // namespace

std::optional<BuiltDialog> BuildDialog(std::span<const std::uint8_t> dialogTemplate, int dotsPerInch) {
  const auto parsed = ReadDialogTemplate(dialogTemplate);
  if (!parsed) return std::nullopt;
  const DialogHeader& header = parsed->header;

  BuiltDialog built;
  const auto pointSize = static_cast<std::int16_t>(header.font.pointSize);
  built.font = {-MulDiv(pointSize, dotsPerInch, 72), header.font.weight, header.font.italic != 0, header.charSet,
                header.font.faceName};
  const BaseUnits units{(TextWidth(built.font, kLetters) / 26 + 1) / 2, CharHeight(built.font)};

  WindowState& dialog = built.dialog;
  dialog.kind = WindowKind::Dialog;
  dialog.style = header.style;
  dialog.exStyle = header.exStyle | ((header.style & DialogStyle::ModalFrame) ? ExtendedStyle::DialogModalFrame : 0);
  dialog.text = header.title;
  dialog.enabled = !(header.style & WindowStyle::Disabled);
  dialog.hasMenu = !header.menu.IsNone();
  // The template gives the position of the window and the size of its
  // client area.
  const Rect client = units.Map(header.x, header.y, header.cx, header.cy);
  const Rect outer = FrameAround({0, 0, client.Width(), client.Height()}, dialog.style, dialog.hasMenu, dialog.exStyle);
  dialog.rect = {client.left, client.top, client.left + outer.Width(), client.top + outer.Height()};

  for (const platform::DialogItem& item : parsed->items) {
    WindowState& control = built.controls.emplace_back();
    control.kind = KindOf(item.windowClass);
    control.className = item.windowClass.name;
    control.id = item.id;
    control.style = item.style;
    control.exStyle = item.exStyle;
    control.text = item.title.name;
    control.imageId = item.title.isOrdinal ? item.title.ordinal : 0;
    control.enabled = !(item.style & WindowStyle::Disabled);
    control.visible = (item.style & WindowStyle::Visible) != 0;
    control.rect = units.Map(item.x, item.y, item.cx, item.cy);
  }
  return built;
}

}  // namespace platform::ui::model
