#include "rip2png/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zux::rip2png {

// How a font sits at size 4, its normal size, in pixels as SyncTERM draws it: the height of
// its capitals, and how far its base line lies below the text's top.
struct FontPlace {
  int capitals = 21;
  int base_line = 31;
};

constexpr FontPlace PLACES[STROKE_FONTS] = {{21, 31}, {6, 9},   {21, 32}, {21, 32}, {21, 37},
                                            {21, 35}, {21, 31}, {21, 35}, {42, 55}, {40, 60}};

// The Hershey fonts' capitals are 21 units high.
constexpr double HERSHEY_CAPITALS = 21;

// The scale of each size against size 4, as a fraction (BGI's sizes, but for size 1, which
// SyncTERM draws at three fifths).
constexpr int SIZE_SCALE[10][2] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                   {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

struct Layout {
  double unit = 1;  // pixels a Hershey unit
  double base_line = 0;
};

// Which font draws a text: a face read from a file, or the Hershey font of its number.
struct Font {
  const StrokeFace& face;
  int number = 1;
};

static bool read_from_file(const StrokeFace& face) {
  return !face.glyphs.empty();
}

static Layout layout_of(const Font& font, int size) {
  const int* scale = SIZE_SCALE[std::clamp(size, 1, 10) - 1];
  double factor = static_cast<double>(scale[0]) / scale[1];
  if (read_from_file(font.face)) return {factor, factor * font.face.base_line};
  const FontPlace& place = PLACES[font.number - 1];
  return {factor * place.capitals / HERSHEY_CAPITALS, factor * place.base_line};
}

static const char* glyph_of(const Font& font, unsigned char code) {
  if (read_from_file(font.face)) {
    std::size_t at = static_cast<std::size_t>(code - font.face.first);
    if (code < font.face.first || at >= font.face.glyphs.size()) return nullptr;
    const std::string& glyph = font.face.glyphs[at];
    return glyph.empty() ? nullptr : glyph.c_str();
  }
  if (code < STROKE_FIRST_CODE || code >= STROKE_FIRST_CODE + STROKE_GLYPH_COUNT) return nullptr;
  return STROKE_GLYPHS[font.number - 1][code - STROKE_FIRST_CODE];
}

// A letter of a glyph's spelling, less "R": a coordinate.
static int coordinate(char c) {
  return static_cast<unsigned char>(c) - 'R';
}

// The glyph's width in Hershey units.
static int width_of(const char* glyph) {
  return glyph ? std::max(coordinate(glyph[1]) - coordinate(glyph[0]) - HERSHEY_EDGE, 0) : 0;
}

// Where a glyph's point lies: `along` pixels into the text, `down` below its top.
struct Placed {
  double along = 0;
  double down = 0;
};

// Draws the glyph whose left edge lies `along` pixels into the text; `to_screen` turns a
// placed point into a screen point.
template <typename ToScreen>
static void draw_glyph_strokes(Screen& screen, const Pen& pen, const char* glyph,
                               const Layout& layout, double along, ToScreen to_screen) {
  int left = coordinate(glyph[0]);
  bool pen_down = false;
  Point last;
  for (const char* p = glyph + 2; p[0] && p[1]; p += 2) {
    if (p[0] == ' ' && p[1] == 'R') {
      pen_down = false;
      continue;
    }
    Placed placed{along + (coordinate(p[0]) - left - HERSHEY_EDGE) * layout.unit,
                  layout.base_line + (coordinate(p[1]) - HERSHEY_BASE_LINE) * layout.unit};
    Point point = to_screen(placed);
    if (pen_down) draw_line(screen, pen, last, point);
    last = point;
    pen_down = true;
  }
}

// The text's length along its direction, in pixels.
static double length_of(const Font& font, const Layout& layout, std::string_view text) {
  double length = 0;
  for (char c : text) {
    length += width_of(glyph_of(font, static_cast<unsigned char>(c))) * layout.unit;
  }
  return length;
}

int stroke_text_length(const StrokeFace& face, int number, int size, std::string_view text) {
  Font font{face, std::clamp(number, 1, STROKE_FONTS)};
  return static_cast<int>(
      std::min(length_of(font, layout_of(font, size), text), 4.0 * SCREEN_WIDTH));
}

int stroke_text_height(const StrokeFace& face, int number, int size) {
  Font font{face, std::clamp(number, 1, STROKE_FONTS)};
  return static_cast<int>(std::lround(layout_of(font, size).base_line));
}

int draw_stroke_text(Screen& screen, const Pen& pen, const StrokeFace& face, int number, int size,
                     bool upwards, Point at, std::string_view text) {
  Font font{face, std::clamp(number, 1, STROKE_FONTS)};
  Layout layout = layout_of(font, size);
  Pen solid = pen;
  solid.line_pattern = SOLID_LINE;
  solid.thickness = 1;
  double length = length_of(font, layout, text);
  int right = pen.viewport.x1 - pen.viewport.x0;
  int bottom_edge = pen.viewport.y1 - pen.viewport.y0;
  auto to_screen = [&](Placed p) {
    return upwards ? Point{static_cast<int>(std::lround(at.x + p.down)),
                           static_cast<int>(std::lround(at.y + length - p.along))}
                   : Point{static_cast<int>(std::lround(at.x + p.along)),
                           static_cast<int>(std::lround(at.y + p.down))};
  };
  double along = 0;
  for (char c : text) {
    const char* glyph = glyph_of(font, static_cast<unsigned char>(c));
    double width = width_of(glyph) * layout.unit;
    double lowest = at.y + length - along;  // upwards: the glyph's lowest row
    if (upwards ? lowest < 0 : at.x + along > right) break;
    if (glyph && (!upwards || lowest - width <= bottom_edge)) {
      draw_glyph_strokes(screen, solid, glyph, layout, along, to_screen);
    }
    along += width;
  }
  return static_cast<int>(std::min(length, 4.0 * SCREEN_WIDTH));
}

}  // namespace zux::rip2png
