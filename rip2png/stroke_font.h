// The RIP terminal's ten stroke fonts (|Y fonts 1 to 10), drawn with the Hershey fonts of
// Debian's hershey-fonts-data at the sizes and places SyncTERM draws its own: the glyphs'
// strokes are straight lines in the drawing colour and write mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rip2png/bgi.h"

namespace zux::rip2png {

constexpr int STROKE_FONTS = 10;
constexpr int STROKE_FIRST_CODE = 32;   // the space
constexpr int STROKE_GLYPH_COUNT = 96;  // the space to 127

// Each glyph as its Hershey font spells it, generated at build time (fontgen.cpp): pairs of
// letters, each less "R" a coordinate, the first pair the glyph's left and right edges and
// " R" lifting the pen.
extern const char* const STROKE_GLYPHS[STROKE_FONTS][STROKE_GLYPH_COUNT];

// How the glyphs are spelled in the Hershey way: SyncTERM's glyphs begin HERSHEY_EDGE units
// right of a Hershey glyph's left edge and end at its right edge, and the base line lies at
// HERSHEY_BASE_LINE.
constexpr int HERSHEY_EDGE = 2;
constexpr int HERSHEY_BASE_LINE = 9;

// A stroke font read from a terminal's own .CHR file (chr_font.h), its glyphs spelled as the
// Hershey ones are, one unit a pixel at size 4. A face with no glyphs stands for the Hershey
// font of its number.
struct StrokeFace {
  int first = 0;                    // the code of glyphs[0]
  std::vector<std::string> glyphs;  // "" for a code the font has no glyph for
  int base_line = 31;               // pixels from the text's top to the base line at size 4
};

// Draws `text` in stroke font `font` (1 to 10), or in `face` when it was read, at size `size`
// (1 to 10), its top-left at `at`, left to right or upwards. Returns how far the text
// reaches along its direction, in pixels. Glyphs beyond the viewport are not drawn, so a long
// text costs what it shows.
int draw_stroke_text(Screen& screen, const Pen& pen, const StrokeFace& face, int font, int size,
                     bool upwards, Point at, std::string_view text);

// How far the text would reach along its direction, and how tall its lines stand from their
// top to the base line, in pixels, without drawing it.
int stroke_text_length(const StrokeFace& face, int font, int size, std::string_view text);
int stroke_text_height(const StrokeFace& face, int font, int size);

}  // namespace zux::rip2png
