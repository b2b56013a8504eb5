// The 8 by 8 VGA text font in CP437 order, generated at build time from the console font.
#pragma once

#include <cstdint>

namespace zux::preview {

constexpr int GLYPH_SIZE = 8;

// One byte a row, top row first; the most significant bit is the leftmost pixel.
extern const uint8_t FONT_8X8[256][GLYPH_SIZE];

}  // namespace zux::preview
