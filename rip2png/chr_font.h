// The terminal's own stroke fonts, Borland's .CHR files, read into faces that rip2png draws
// instead of the Hershey fonts (rip2png --fonts DIR).
#pragma once

#include <string>
#include <string_view>

#include "rip2png/stroke_font.h"

namespace zux::rip2png {

// The file of each stroke font, by its number less one: TRIP.CHR for font 1, and so on.
constexpr const char* CHR_NAMES[STROKE_FONTS] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI",
                                                 "SIMP", "TSCR", "LCOM", "EURO", "BOLD"};

// Reads the bytes of a .CHR file: its text header up to the byte 0x1A, the size of the
// whole header after it, and at that offset from the file's start the font: "+", the number of
// glyphs, the first code, where the strokes begin, the heights above and below the origin, each
// glyph's offset and width, then its strokes, two bytes a point (7 bits of x and of y, signed, y
// upwards, and in the top bits whether to end, move or draw). False, with `error` saying why, when
// the bytes are no stroke font or are cut short.
bool read_chr_font(std::string_view bytes, StrokeFace& face, std::string& error);

}  // namespace zux::rip2png
