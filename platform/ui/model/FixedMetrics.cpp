#include "platform/ui/model/FixedMetrics.h"

#include <cstdlib>

#include "platform/ui/model/StyleWords.h"

namespace platform::ui::model {

namespace {

constexpr int kCaptionHeight = 19;
constexpr int kMenuHeight = 19;

// The height of a font's letters without leading; a font asked for with
// height 0 gets the platform default of 11 (8 points at 96 dots per inch).
int EmHeight(const FontDescription& font) {
  if (font.height < 0) return -font.height;
  if (font.height > 2) return font.height - 2;
  return 11;
}

int Advance(char c, int em, bool bold) {
  int per11 = 4;
  if (c >= 'a' && c <= 'z') per11 = 5;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) per11 = 7;
  const int advance = (em * per11 + 5) / 11 + (bold ? 1 : 0);
  return advance > 0 ? advance : 1;
}

}  // namespace

int CharHeight(const FontDescription& font) { return EmHeight(font) + 2; }

int TextWidth(const FontDescription& font, std::string_view text) {
  const int em = EmHeight(font);
  const bool bold = font.weight >= 700;
  int width = 0;
  for (const char c : text) width += Advance(c, em, bold);
  return width;
}

Rect FrameAround(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) {
  int edge = 0;
  if (style & WindowStyle::SizingFrame) {
    edge = 4;
  } else if ((style & WindowStyle::DialogFrame) || (exStyle & ExtendedStyle::DialogModalFrame)) {
    edge = 3;
  } else if (style & WindowStyle::Border) {
    edge = 1;
  }
  const bool caption = (style & WindowStyle::Caption) == WindowStyle::Caption;
  const int top = (caption ? kCaptionHeight : 0) + (hasMenu ? kMenuHeight : 0);
  return {client.left - edge, client.top - edge - top, client.right + edge, client.bottom + edge};
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const long long divisor = std::llabs(static_cast<long long>(c));
  const long long quotient = (std::llabs(product) + divisor / 2) / divisor;
  return static_cast<int>(negative ? -quotient : quotient);
}

}  // namespace platform::ui::model
