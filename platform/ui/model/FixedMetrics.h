#pragma once
// Fixed geometry for an engine that has no real fonts or frames to measure
// (the in-memory one), simple enough that a test can compute every pixel by
// hand, with the platform's shapes: the frames follow the window's style
// words as the platform's do.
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

namespace platform::ui::model {

int CharHeight(const FontDescription& font);
int TextWidth(const FontDescription& font, std::string_view text);
// The outer rectangle of a window of these styles whose client area is
// `client`.
Rect FrameAround(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle);
// a * b / c rounded half away from zero, as the platform rounds it.
int MulDiv(int a, int b, int c);

}  // namespace platform::ui::model
