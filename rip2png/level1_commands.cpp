// The level 1 commands that rip2png keeps or draws: mouse fields, the clipboard's copy of a
// part of the screen and its pasting back, and the copy of screen rows up or down.
#include <algorithm>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

// |1M num:2 x0:2 y0:2 x1:2 y1:2 clk:1 clr:1 res:5 text: the field is kept, not drawn.
Outcome define_mouse_field(Renderer& r, std::string_view args) {
  constexpr std::size_t TEXT_AT = 2 + 4 * 2 + 1 + 1 + 5;
  int v[5] = {};
  int flags[2] = {};
  if (!read_meganums(args, 5, 2, v) || !read_meganums(args.substr(10), 2, 1, flags) ||
      args.size() < TEXT_AT) {
    return Outcome::BAD_ARGUMENTS;
  }
  MouseField field;
  field.corners = Rect{v[1], v[2], v[3], v[4]};
  field.invert = flags[0] != 0;
  field.text = std::string(args.substr(TEXT_AT));
  r.fields.push_back(field);
  return Outcome::DONE;
}

Outcome kill_mouse_fields(Renderer& r, std::string_view) {
  r.fields.clear();
  return Outcome::DONE;
}

// The rectangle with the given corners, relative to the viewport, on the screen.
static Rect on_screen(const Pen& pen, const int* v) {
  const Rect& port = pen.viewport;
  return Rect{std::max(port.x0 + std::min(v[0], v[2]), 0),
              std::max(port.y0 + std::min(v[1], v[3]), 0),
              std::min(port.x0 + std::max(v[0], v[2]), SCREEN_WIDTH - 1),
              std::min(port.y0 + std::max(v[1], v[3]), SCREEN_HEIGHT - 1)};
}

// |1C x0 y0 x1 y1 res: the pixels of the rectangle, corners inclusive.
Outcome copy_to_clipboard(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  Rect from = on_screen(r.state.pen, v);
  Clipboard clip;
  clip.width = std::max(from.x1 - from.x0 + 1, 0);
  clip.height = std::max(from.y1 - from.y0 + 1, 0);
  for (int y = from.y0; y <= from.y1; ++y) {
    for (int x = from.x0; x <= from.x1; ++x) clip.pixels.push_back(pixel_at(r.screen, x, y));
  }
  r.clipboard = std::move(clip);
  return Outcome::DONE;
}

// How a pasted pixel meets the one under it: copy, XOR, OR, AND, NOT (the copy inverted).
static uint8_t combine(int mode, uint8_t under, uint8_t pasted) {
  switch (mode) {
    case 1: return under ^ pasted;
    case 2: return under | pasted;
    case 3: return under & pasted;
    case 4: return static_cast<uint8_t>(~pasted & 0x0F);
    default: return pasted;
  }
}

void paste_image(Renderer& r, const Clipboard& clip, Point at, int mode) {
  Pen pen = r.state.pen;
  pen.xor_mode = false;
  for (int y = 0; y < clip.height; ++y) {
    for (int x = 0; x < clip.width; ++x) {
      int sx = pen.viewport.x0 + at.x + x;
      int sy = pen.viewport.y0 + at.y + y;
      if (sx < 0 || sy < 0 || sx >= SCREEN_WIDTH || sy >= SCREEN_HEIGHT) continue;
      uint8_t pasted = clip.pixels[static_cast<std::size_t>(y * clip.width + x)];
      plot(r.screen, pen, at.x + x, at.y + y, combine(mode, pixel_at(r.screen, sx, sy), pasted));
    }
  }
}

// |1P x y mode res: the clipboard with its top-left corner at x, y, inside the viewport.
Outcome paste_clipboard(Renderer& r, std::string_view args) {
  int v[3] = {};
  if (!read_meganums(args, 3, 2, v) || v[2] > 4) return Outcome::BAD_ARGUMENTS;
  paste_image(r, r.clipboard, {v[0], v[1]}, v[2]);
  return Outcome::DONE;
}

// The columns |1G copies: whole bytes of the EGA's planes, eight pixels each, so x0 goes down
// and x1 up to a multiple of eight, x1 then being the first column not copied.
static Rect byte_columns(const int* v) {
  constexpr int BYTE = 8;
  return Rect{v[0] / BYTE * BYTE, v[1], std::min((v[2] + BYTE - 1) / BYTE * BYTE, SCREEN_WIDTH),
              v[3]};
}

// |1G x0 y0 x1 y1 res dest: rows y0 to y1 copied so that y0 lands on dest, in screen
// coordinates whatever the viewport. The rows left behind stay as they are; a copy onto its
// own rows, or one that would end off the screen, is not made at all.
Outcome copy_screen_rows(Renderer& r, std::string_view args) {
  int v[6] = {};
  if (!read_meganums(args, 6, 2, v)) return Outcome::BAD_ARGUMENTS;
  Rect from = byte_columns(v);
  int dest = v[5];
  if (from.y1 < from.y0 || from.x1 <= from.x0) return Outcome::BAD_ARGUMENTS;
  if (dest == from.y0 || from.y1 >= SCREEN_HEIGHT || dest + from.y1 - from.y0 >= SCREEN_HEIGHT) {
    return Outcome::DONE;
  }
  // Row by row in the order that never reads a row already written, as the two may overlap.
  auto row_at = [&](int y) { return r.screen.pixels.begin() + y * SCREEN_WIDTH + from.x0; };
  int width = from.x1 - from.x0;
  int rows = from.y1 - from.y0 + 1;
  for (int k = 0; k < rows; ++k) {
    int row = dest > from.y0 ? rows - 1 - k : k;
    std::copy_n(row_at(from.y0 + row), width, row_at(dest + row));
  }
  return Outcome::DONE;
}

}  // namespace zux::rip2png
