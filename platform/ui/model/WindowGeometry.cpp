#include "platform/ui/model/WindowGeometry.h"

#include "platform/ui/model/FixedMetrics.h"

namespace platform::ui::model {

namespace {

// The outer rectangle of `window` around a client area `client`.
Rect OuterAround(const WindowState& window, Rect client) {
  if (window.kind != WindowKind::Dialog) return client;
  return FrameAround(client, window.style, window.hasMenu, window.exStyle);
}

}  // namespace

Rect ClientRect(const WindowState& window) {
  const Rect frame = OuterAround(window, {});
  return {0, 0, window.rect.Width() - frame.Width(), window.rect.Height() - frame.Height()};
}

Point ClientCorner(const WindowState& window) {
  const Rect frame = OuterAround(window, {});
  return {window.rect.left - frame.left, window.rect.top - frame.top};
}

void SetClientSize(WindowState& window, Size size) {
  const Point corner = ClientCorner(window);
  window.rect = OuterAround(window, {corner.x, corner.y, corner.x + size.width, corner.y + size.height});
}

}  // namespace platform::ui::model
