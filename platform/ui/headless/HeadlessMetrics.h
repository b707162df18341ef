#pragma once
// The fixed geometry of the in-memory window system, simple enough that a
// test can compute every pixel by hand.
//
// Fonts: a font asked for with height -h has the character height h + 2.
// A character's advance, with e = h rounded as (e * k + 5) / 11, is k = 5
// for lower-case letters, 7 for capitals and digits, 4 for anything else,
// one more for bold (weight 700 and above). So an 8-point font at 96 dots
// per inch (-11) has character height 13 and the 52 letters measure 312
// pixels: dialog base units 6 by 13.
//
// Frames: a window with a caption has a caption bar of 19 pixels, a menu
// bar 19, a dialog frame 3 pixels on every side (1 for a thin border, 4 for
// a sizing frame).
#include <cstdint>
#include <string_view>

#include "platform/ui/Types.h"

namespace platform::headless {

int CharHeight(const ui::FontDescription& font);
int TextWidth(const ui::FontDescription& font, std::string_view text);
ui::Rect FrameAround(ui::Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle);
// a * b / c rounded half away from zero, as the platform rounds it.
int MulDiv(int a, int b, int c);

}  // namespace platform::headless
