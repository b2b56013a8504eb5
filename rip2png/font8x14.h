// The 8 by 14 EGA text font in CP437 order, generated at build time from IBM's 8 by 14 console
// fonts of Debian's console-data, for the text window's sizes with 14-pixel rows.
#pragma once

#include <cstdint>

#include "rip2png/font8x8.h"

namespace zux::rip2png {

constexpr int TALL_GLYPH_HEIGHT = 14;

// One byte a row, top row first; the most significant bit is the leftmost pixel.
extern const uint8_t FONT_8X14[GLYPH_COUNT][TALL_GLYPH_HEIGHT];

}  // namespace zux::rip2png
