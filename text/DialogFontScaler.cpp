#include "text/DialogFontScaler.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Window.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/model/DialogTemplate.h"

namespace orvex {

namespace {

using platform::DialogItem;
using platform::ui::CurrentWindowSystem;
using platform::ui::FontHandle;
using platform::ui::Window;
using platform::ui::WindowHandle;

constexpr std::string_view kMeasuredLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint8_t kDefaultCharSet = 1;

struct BaseUnits {
  int x = 0;
  int y = 0;
  // A horizontal unit is a quarter of x, a vertical one an eighth of y, rounded to the nearest
  // pixel: 7 units at x = 6 give 10.5, so 11.
  int Horizontal(int dialogUnits) const { return static_cast<int>(dialogUnits * x * 0.25 + 0.5); }
  int Vertical(int dialogUnits) const { return static_cast<int>(dialogUnits * y * 0.125 + 0.5); }
};

std::span<const std::uint8_t> TemplateOf(const platform::ui::ResourceModule& module, std::int32_t templateId) {
  return module.DialogTemplate(templateId & 0xFFFF);
}

// Matches the template's control records to the dialog's children in one
// forward pass and hands each pair to `visit`. Stops at the first record
// that cannot be read or whose control is not found further on.
template <typename Visit>
void WalkControls(std::span<const std::uint8_t> dialogTemplate, WindowHandle dialog, Visit visit) {
  const auto header = platform::ReadDialogHeader(dialogTemplate);
  if (!header || !header->extended) return;
  auto& windows = CurrentWindowSystem();
  const std::vector<WindowHandle> children = windows.Children(dialog);
  auto next = children.begin();
  std::optional<std::size_t> record = platform::FirstDialogItem(dialogTemplate);
  for (int i = 0; i < header->controlCount; ++i) {
    if (i > 0 && record) record = platform::NextDialogItem(dialogTemplate, *record);
    const std::optional<DialogItem> item = record ? platform::ReadDialogItem(dialogTemplate, *record) : std::nullopt;
    if (!item) return;
    next = std::find_if(next, children.end(), [&](WindowHandle child) { return windows.ControlId(child) == item->id; });
    if (next == children.end()) return;
    visit(*next, *item);
    ++next;
  }
}

}  // namespace

void DialogFontScaler::Attach(const platform::ui::ResourceModule& resourceModule, WindowHandle dialogWindow,
                              std::int32_t templateId, double dotsPerInch) {
  if (dialogWindow_ != WindowHandle::None) Detach();
  templateId_ = templateId;
  resourceModule_ = &resourceModule;

  const auto dialogTemplate = TemplateOf(resourceModule, templateId);
  const auto font = platform::ReadTemplateFont(dialogTemplate);
  const auto header = platform::ReadDialogHeader(dialogTemplate);
  if (!font || !header) return;

  auto& windows = CurrentWindowSystem();
  // A negative point size stored in 16 bits counts by its magnitude.
  const unsigned pointSize = font->pointSize > 32767 ? 65536u - font->pointSize : font->pointSize;
  const int height = -static_cast<int>(pointSize * dotsPerInch / 72.0 + 0.5);
  platform::ui::ScopedFont scaled(
      windows.NewFont({height, font->weight, font->italic != 0, kDefaultCharSet, font->faceName}));
  if (!scaled) return;

  dialogWindow_ = dialogWindow;
  scaledFont_ = std::move(scaled);
  const Window dialog(dialogWindow);
  previousFont_ = dialog.Font();
  dialog.SetFont(scaledFont_.Get(), true);

  const auto measure = windows.MeasureFont(dialogWindow, scaledFont_.Get(), kMeasuredLetters);
  const BaseUnits units{(measure.textWidth / 26 + 1) / 2, measure.charHeight};

  // Geometry and control records are read in the extended layout only,
  // which every dialog of the program uses.
  if (!header->extended) return;
  windows.SetClientSize(dialogWindow, {units.Horizontal(header->cx), units.Vertical(header->cy)});

  WalkControls(dialogTemplate, dialogWindow, [&](WindowHandle control, const DialogItem& item) {
    const int x = units.Horizontal(item.x);
    const int y = units.Vertical(item.y);
    windows.Move(control, {x, y, x + units.Horizontal(item.cx), y + units.Vertical(item.cy)}, true);
    Window(control).SetFont(scaledFont_.Get(), true);
  });
}

void DialogFontScaler::Detach() {
  if (dialogWindow_ == WindowHandle::None) return;
  auto& windows = CurrentWindowSystem();
  if (windows.Exists(dialogWindow_)) {
    Window(dialogWindow_).SetFont(previousFont_, true);
    WalkControls(TemplateOf(*resourceModule_, templateId_), dialogWindow_,
                 [&](WindowHandle control, const DialogItem&) { Window(control).SetFont(previousFont_, true); });
  }
  // Deleted last, once the windows still in existence have been given another font.
  scaledFont_.Reset();
  dialogWindow_ = WindowHandle::None;
  previousFont_ = FontHandle::None;
}

}  // namespace orvex
