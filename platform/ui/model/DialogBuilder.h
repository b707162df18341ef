#pragma once
// Building a dialog and its controls from a compiled dialog template, the
// way the platform's dialog manager does, for an engine that builds them
// itself: the template's font made for the screen's dots per inch, dialog
// units turned into pixels with that font's base units (in the fixed
// metrics of FixedMetrics.h), one control per record in template order.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/ui/Types.h"
#include "platform/ui/model/WindowState.h"

namespace platform::ui::model {

// The windows are the engine's to number, to link and to give the font:
// they come without handle, parent or font.
struct BuiltDialog {
  // The font the dialog and each of its controls are created with.
  FontDescription font;
  // At the template's position, its client area the template's size.
  WindowState dialog;
  // In template order, each placed in the dialog's client area.
  std::vector<WindowState> controls;
};

// Nothing when the template cannot be read whole.
std::optional<BuiltDialog> BuildDialog(std::span<const std::uint8_t> dialogTemplate, int dotsPerInch);

}  // namespace platform::ui::model
