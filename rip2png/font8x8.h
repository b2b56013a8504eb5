// The 8 by 8 VGA text font in CP437 order, generated at build time from libansilove's 80x50
// font, the one ansilove draws ANSI art with.
#pragma once

#include <cstdint>

namespace zux::rip2png {

// Not base/screen.h's CELL_PIXELS: rip2png keeps its own sizes, so that it checks the
// converter's.
constexpr int GLYPH_SIZE = 8;
constexpr int GLYPH_COUNT = 256;

// One byte a row, top row first; the most significant bit is the leftmost pixel.
extern const uint8_t FONT_8X8[GLYPH_COUNT][GLYPH_SIZE];

}  // namespace zux::rip2png
