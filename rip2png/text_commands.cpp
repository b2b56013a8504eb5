// Graphics text, |T and |@: the 8 by 8 font at any size or a stroke font, left to right or
// upwards, in the drawing colour and write mode, inside the viewport.
#include <algorithm>
#include <cstdint>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"
#include "rip2png/stroke_font.h"

namespace zux::rip2png {

// A size by size square of the font's pixel, cut to the viewport before it is drawn, so that
// a glyph at the largest size costs no more than the viewport holds.
static void plot_square(Screen& screen, const Pen& pen, int x, int y, int size) {
  const Rect& v = pen.viewport;
  int x0 = std::max(x, 0);
  int y0 = std::max(y, 0);
  int x1 = std::min(x + size - 1, v.x1 - v.x0);
  int y1 = std::min(y + size - 1, v.y1 - v.y0);
  for (int py = y0; py <= y1; ++py) {
    uint8_t* row = &screen.pixels[static_cast<std::size_t>(v.y0 + py) * SCREEN_WIDTH];
    for (int px = v.x0 + x0; px <= v.x0 + x1; ++px) {
      row[px] = pen.xor_mode ? static_cast<uint8_t>((row[px] ^ pen.colour) & 0x0F) : pen.colour;
    }
  }
}

// One glyph with its top-left corner at `at`; upward text is turned a quarter left, its top
// to the left, and `at` is then its bottom-left corner.
static void draw_text_glyph(Renderer& r, Point at, uint8_t code) {
  int s = r.state.font_scale;
  for (int row = 0; row < GLYPH_SIZE; ++row) {
    for (int col = 0; col < GLYPH_SIZE; ++col) {
      if (!(FONT_8X8[code][row] & (0x80 >> col))) continue;
      Point p = r.state.vertical ? Point{at.x + row * s, at.y - (col + 1) * s + 1}
                                 : Point{at.x + col * s, at.y + row * s};
      plot_square(r.screen, r.state.pen, p.x, p.y, s);
    }
  }
}

// Left to right: from `at`, leaving the position just after the text. Glyphs past the
// viewport's right edge are not drawn, so a long text costs what the viewport shows.
static void draw_across(Renderer& r, Point at, std::string_view text) {
  const Rect& v = r.state.pen.viewport;
  int64_t advance = GLYPH_SIZE * r.state.font_scale;
  int64_t x = at.x;
  for (char c : text) {
    if (x > v.x1 - v.x0) break;
    draw_text_glyph(r, {static_cast<int>(x), at.y}, static_cast<uint8_t>(c));
    x += advance;
  }
  x = std::clamp<int64_t>(at.x + advance * static_cast<int64_t>(text.size()), -SCREEN_WIDTH,
                          2 * SCREEN_WIDTH);
  r.state.position = {static_cast<int>(x), at.y};
}

// Upwards, as SyncTERM draws it: the text ends at `at`, its first glyph lowest, and lies to
// the left of at.x. Glyphs below the viewport are skipped and those above it not drawn.
static void draw_upwards(Renderer& r, Point at, std::string_view text) {
  const Rect& v = r.state.pen.viewport;
  int64_t advance = GLYPH_SIZE * r.state.font_scale;
  int64_t bottom = at.y + advance * static_cast<int64_t>(text.size());
  for (char c : text) {
    if (bottom < 0) break;
    if (bottom - advance < v.y1 - v.y0) {
      draw_text_glyph(r, {static_cast<int>(at.x - advance), static_cast<int>(bottom)},
                      static_cast<uint8_t>(c));
    }
    bottom -= advance;
  }
}

// The face of the current stroke font: read from the terminal's file, or none, for Hershey.
static const StrokeFace& face_of(const Renderer& r) {
  return r.faces[static_cast<std::size_t>(std::clamp(r.state.font, 1, STROKE_FONTS) - 1)];
}

// A stroke font's text, leaving the position after it when it runs left to right.
static void draw_stroked(Renderer& r, Point at, std::string_view text) {
  int length = draw_stroke_text(r.screen, r.state.pen, face_of(r), r.state.font, r.state.font_scale,
                                r.state.vertical, at, text);
  r.state.position = r.state.vertical ? at : Point{at.x + length, at.y};
}

static void draw_string(Renderer& r, Point at, std::string_view text) {
  if (r.state.font != 0) {
    draw_stroked(r, at, text);
  } else if (r.state.vertical) {
    draw_upwards(r, at, text);
  } else {
    draw_across(r, at, text);
  }
}

int text_width(const Renderer& r, std::string_view text) {
  if (r.state.font != 0) {
    return stroke_text_length(face_of(r), r.state.font, r.state.font_scale, text);
  }
  int64_t width = int64_t{GLYPH_SIZE} * r.state.font_scale * static_cast<int64_t>(text.size());
  return static_cast<int>(std::min<int64_t>(width, 4 * SCREEN_WIDTH));
}

int text_height(const Renderer& r) {
  if (r.state.font != 0) return stroke_text_height(face_of(r), r.state.font, r.state.font_scale);
  return GLYPH_SIZE * r.state.font_scale;
}

void draw_label(Renderer& r, Point at, std::string_view text, uint8_t colour) {
  DrawState kept = r.state;
  r.state.pen.colour = colour;
  r.state.pen.xor_mode = false;
  r.state.vertical = false;
  draw_string(r, at, text);
  r.state = kept;
}

// |Y font direction size reserved: font 0 is the 8 by 8 font, 1 to 10 the stroke fonts.
Outcome set_font(Renderer& r, std::string_view args) {
  int values[4] = {};
  if (!read_meganums(args, 4, 2, values) || values[0] > STROKE_FONTS) {
    return Outcome::BAD_ARGUMENTS;
  }
  r.state.font = values[0];
  r.state.vertical = values[1] == 1;
  r.state.font_scale = std::max(values[2], 1);
  return Outcome::DONE;
}

// |T text: at the current position.
Outcome draw_text(Renderer& r, std::string_view args) {
  draw_string(r, r.state.position, args);
  return Outcome::DONE;
}

// |@ x y text.
Outcome draw_text_at(Renderer& r, std::string_view args) {
  int at[2] = {};
  if (!read_meganums(args, 2, 2, at)) return Outcome::BAD_ARGUMENTS;
  draw_string(r, {at[0], at[1]}, args.substr(4));
  return Outcome::DONE;
}

}  // namespace zux::rip2png
