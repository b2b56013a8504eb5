// Plain text, the bytes of lines that hold no command, in the cells of the text window, and
// the commands that set that window and its cursor.
#include <algorithm>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"
#include "rip2png/text_cells.h"

namespace zux::rip2png {

static Rect window_pixels(const TextWindow& w) {
  Rect top = cell_span(w.size, w.x0, w.x1, w.y0);
  return Rect{top.x0, top.y0, top.x1, cell_span(w.size, w.x0, w.x1, w.y1).y1};
}

void new_line(Renderer& r) {
  TextWindow& w = r.state.window;
  w.col = 0;
  if (w.row < w.y1 - w.y0) {
    ++w.row;
    return;
  }
  scroll_up(r.screen, window_pixels(w), cell_size(w.size).height);
}

// A character past the right edge goes to the next line when the window wraps, and is
// dropped when it does not.
void put_text_char(Renderer& r, uint8_t c) {
  TextWindow& w = r.state.window;
  if (c == '\r') {
    w.col = 0;
    return;
  }
  if (w.col > w.x1 - w.x0) {
    if (!w.wrap) return;
    new_line(r);
  }
  draw_cell_glyph(r.screen, w.size, w.x0 + w.col, w.y0 + w.row, c, TEXT_FG, TEXT_BG);
  ++w.col;
}

// |w x0 y0 x1 y1 wrap size: the window's corners in cells of its text size, clamped to the
// screen's cells of that size. A size past the five is drawn as size 0, approximately.
Outcome set_text_window(Renderer& r, std::string_view args) {
  int corners[4] = {};
  int flags[2] = {};
  if (!read_meganums(args, 4, 2, corners) || !read_meganums(args.substr(8), 2, 1, flags)) {
    return Outcome::BAD_ARGUMENTS;
  }
  bool known_size = flags[1] < TEXT_SIZES;
  TextWindow w;
  w.size = known_size ? flags[1] : 0;
  w.x0 = corners[0];
  w.y0 = corners[1];
  w.x1 = std::min(corners[2], screen_cols(w.size) - 1);
  w.y1 = std::min(corners[3], screen_rows(w.size) - 1);
  w.wrap = flags[0] != 0;
  if (w.x0 > w.x1 || w.y0 > w.y1) return Outcome::BAD_ARGUMENTS;
  r.state.window = w;
  return known_size ? Outcome::DONE : Outcome::APPROXIMATED;
}

// |e: the window cleared to black, the cursor at its top-left cell.
Outcome erase_text_window(Renderer& r, std::string_view) {
  fill_rect(r.screen, window_pixels(r.state.window), 0);
  r.state.window.col = 0;
  r.state.window.row = 0;
  return Outcome::DONE;
}

// |g column row, counted from the window's top-left cell and kept inside it.
Outcome go_to_cell(Renderer& r, std::string_view args) {
  int v[2] = {};
  if (!read_meganums(args, 2, 2, v)) return Outcome::BAD_ARGUMENTS;
  TextWindow& w = r.state.window;
  w.col = std::min(v[0], w.x1 - w.x0);
  w.row = std::min(v[1], w.y1 - w.y0);
  return Outcome::DONE;
}

Outcome home_cursor(Renderer& r, std::string_view) {
  r.state.window.col = 0;
  r.state.window.row = 0;
  return Outcome::DONE;
}

// |>: from the cursor to the window's right edge, cleared to black.
Outcome erase_to_line_end(Renderer& r, std::string_view) {
  const TextWindow& w = r.state.window;
  fill_rect(r.screen, cell_span(w.size, w.x0 + w.col, w.x1, w.y0 + w.row), 0);
  return Outcome::DONE;
}

}  // namespace zux::rip2png
