#pragma once
// The geometry of one window that an engine models itself: its client
// area, which a dialog's frame surrounds (FixedMetrics.h) and a control has
// none around, and sizing that client area.
#include "platform/ui/Types.h"
#include "platform/ui/model/WindowState.h"

namespace platform::ui::model {

// The client area in its own coordinates: {0, 0, width, height}.
Rect ClientRect(const WindowState& window);
// Where the client area begins, in the coordinates of `window.rect`: on
// the screen for a dialog, in the parent's client area for a control.
Point ClientCorner(const WindowState& window);
// Makes the client area `size`, its corner staying where it is; a dialog's
// frame goes around it.
void SetClientSize(WindowState& window, Size size);

}  // namespace platform::ui::model
