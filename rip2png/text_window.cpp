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

int text_window_cols(const TextWindow& w) {
  return w.x1 - w.x0 + 1;
}

int text_window_rows(const TextWindow& w) {
  return w.y1 - w.y0 + 1;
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

void reverse_line_feed(Renderer& r) {
  TextWindow& w = r.state.window;
  if (w.row > 0) {
    --w.row;
    return;
  }
  scroll_down(r.screen, window_pixels(w), cell_size(w.size).height);
}

static uint8_t drawn_fg(const TextAttribute& a) {
  return a.concealed ? a.bg : a.fg;
}

// A character past the right edge goes to the next line when the window wraps, and is
// dropped when it does not.
void put_text_char(Renderer& r, uint8_t c) {
  TextWindow& w = r.state.window;
  if (w.col > w.x1 - w.x0) {
    if (!w.wrap) return;
    new_line(r);
  }
  const TextAttribute& a = r.ansi.attribute;
  draw_cell_glyph(r.screen, w.size, w.x0 + w.col, w.y0 + w.row, c, drawn_fg(a), a.bg);
  ++w.col;
}

void move_text_cursor(Renderer& r, int col, int row) {
  TextWindow& w = r.state.window;
  w.col = std::clamp(col, 0, text_window_cols(w) - 1);
  w.row = std::clamp(row, 0, text_window_rows(w) - 1);
}

// The cells from (col0, row0) to (col1, row1) of the window, both included and read as
// text is, row by row, filled with the background that text is drawn on now.
void erase_text_cells(Renderer& r, int col0, int row0, int col1, int row1) {
  const TextWindow& w = r.state.window;
  int last_col = text_window_cols(w) - 1;
  for (int row = row0; row <= row1; ++row) {
    int from = row == row0 ? col0 : 0;
    int to = row == row1 ? col1 : last_col;
    fill_rect(r.screen, cell_span(w.size, w.x0 + from, w.x0 + to, w.y0 + row), r.ansi.attribute.bg);
  }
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
