// Building a dialog and its controls from a compiled dialog template, the
// way the platform's dialog manager does: the template's font made for the
// screen's dots per inch, dialog units turned into pixels with that font's
// base units, one child per control record in template order, each with
// the dialog's font.
#include <string_view>

#include "platform/ui/model/DialogTemplate.h"
#include "platform/ui/headless/HeadlessMetrics.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/StandardControls.h"

namespace platform::headless {

namespace {

constexpr std::uint32_t kVisible = 0x10000000;
constexpr std::uint32_t kDisabled = 0x08000000;
constexpr std::uint32_t kModalFrame = 0x80;
constexpr std::uint32_t kExModalFrame = 0x01;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

WindowKind KindOf(const NameOrOrdinal& windowClass) {
  if (windowClass.isOrdinal) {
    switch (windowClass.ordinal) {
      case 0x80: return WindowKind::Button;
      case 0x81: return WindowKind::Edit;
      case 0x82: return WindowKind::Static;
      case 0x83: return WindowKind::ListBox;
      case 0x85: return WindowKind::ComboBox;
      default: return WindowKind::Other;
    }
  }
  constexpr std::pair<std::u16string_view, WindowKind> kNamed[] = {
      {u"Button", WindowKind::Button}, {u"Edit", WindowKind::Edit},         {u"Static", WindowKind::Static},
      {u"ListBox", WindowKind::ListBox}, {u"ComboBox", WindowKind::ComboBox}};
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

WindowHandle HeadlessWindowSystem::CreateDialogWindows(int templateId, DialogHost& host) {
  const auto parsed = ReadDialogTemplate(TemplateBytes(templateId));
  if (!parsed) return WindowHandle::None;
  const DialogHeader& header = parsed->header;

  const auto pointSize = static_cast<std::int16_t>(header.font.pointSize);
  const FontDescription font{-MulDiv(pointSize, dotsPerInch_, 72), header.font.weight, header.font.italic != 0,
                             header.charSet, header.font.faceName};
  const auto ownFont = static_cast<FontHandle>(nextHandle_++);
  fonts_[ownFont] = font;
  const BaseUnits units{(TextWidth(font, kLetters) / 26 + 1) / 2, CharHeight(font)};

  WindowState dialog;
  dialog.kind = WindowKind::Dialog;
  dialog.style = header.style;
  dialog.exStyle = header.exStyle | ((header.style & kModalFrame) ? kExModalFrame : 0);
  dialog.text = header.title;
  dialog.enabled = !(header.style & kDisabled);
  dialog.font = ownFont;
  // The template gives the position of the window and the size of its
  // client area.
  const Rect client = units.Map(header.x, header.y, header.cx, header.cy);
  const Rect outer = FrameAround({0, 0, client.Width(), client.Height()}, dialog.style, !header.menu.IsNone(),
                                 dialog.exStyle);
  dialog.rect = {client.left, client.top, client.left + outer.Width(), client.top + outer.Height()};
  const WindowHandle handle = AddWindow(std::move(dialog), &host);
  WindowRecord& window = *windows_.Find(handle);
  window.templateId = templateId;
  window.hasMenu = !header.menu.IsNone();
  window.ownFont = ownFont;

  for (const platform::DialogItem& item : parsed->items) {
    WindowState control;
    control.parent = handle;
    control.kind = KindOf(item.windowClass);
    control.className = item.windowClass.name;
    control.id = item.id;
    control.style = item.style;
    control.exStyle = item.exStyle;
    control.text = item.title.name;
    control.imageId = item.title.isOrdinal ? item.title.ordinal : 0;
    control.enabled = !(item.style & kDisabled);
    control.visible = (item.style & kVisible) != 0;
    control.rect = units.Map(item.x, item.y, item.cx, item.cy);
    control.font = ownFont;
    AddWindow(std::move(control), nullptr);
  }
  return handle;
}

}  // namespace platform::headless
