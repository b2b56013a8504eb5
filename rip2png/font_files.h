// The terminal's .CHR font files of a folder, read for --fonts.
#pragma once

#include <array>
#include <string>

#include "rip2png/stroke_font.h"

namespace zux::rip2png {

using Faces = std::array<StrokeFace, STROKE_FONTS>;

// Reads NAME.CHR (or name.chr) of each stroke font from `dir` into `faces`; a font whose file
// is missing or unreadable keeps its Hershey face. Returns what a user should know, one
// sentence a trouble ("DIR: no TSCR.CHR, EURO.CHR: those fonts are drawn with the Hershey
// fonts"), or "".
std::string read_font_files(const std::string& dir, Faces& faces);

}  // namespace zux::rip2png
