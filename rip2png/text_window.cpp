// Plain text, the bytes of lines that hold no command, in the text window of the 8 by 8
// font, and the commands that set that window and its cursor.
#include <algorithm>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

static Rect window_pixels(const TextWindow& w) {
  return Rect{w.x0 * GLYPH_SIZE, w.y0 * GLYPH_SIZE, (w.x1 + 1) * GLYPH_SIZE - 1,
              (w.y1 + 1) * GLYPH_SIZE - 1};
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
  scroll_up(r.screen, window_pixels(w), GLYPH_SIZE);
}

void reverse_line_feed(Renderer& r) {
  TextWindow& w = r.state.window;
  if (w.row > 0) {
    --w.row;
    return;
  }
  scroll_down(r.screen, window_pixels(w), GLYPH_SIZE);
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
  draw_glyph(r.screen, (w.x0 + w.col) * GLYPH_SIZE, (w.y0 + w.row) * GLYPH_SIZE, c, 1, drawn_fg(a),
             a.bg);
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
    fill_rect(r.screen,
              Rect{(w.x0 + from) * GLYPH_SIZE, (w.y0 + row) * GLYPH_SIZE,
                   (w.x0 + to + 1) * GLYPH_SIZE - 1, (w.y0 + row + 1) * GLYPH_SIZE - 1},
              r.ansi.attribute.bg);
  }
}

// |w x0 y0 x1 y1 wrap size: the window's cells, clamped to the text screen. Only size 0, the
// 8 by 8 font, is drawn as itself; other sizes keep 8 by 8 cells.
Outcome set_text_window(Renderer& r, std::string_view args) {
  int corners[4] = {};
  int flags[2] = {};
  if (!read_meganums(args, 4, 2, corners) || !read_meganums(args.substr(8), 2, 1, flags)) {
    return Outcome::BAD_ARGUMENTS;
  }
  TextWindow w;
  w.x0 = corners[0];
  w.y0 = corners[1];
  w.x1 = std::min(corners[2], TEXT_COLS - 1);
  w.y1 = std::min(corners[3], TEXT_ROWS - 1);
  w.wrap = flags[0] != 0;
  if (w.x0 > w.x1 || w.y0 > w.y1) return Outcome::BAD_ARGUMENTS;
  r.state.window = w;
  return flags[1] == 0 ? Outcome::DONE : Outcome::APPROXIMATED;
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
  int y = (w.y0 + w.row) * GLYPH_SIZE;
  fill_rect(r.screen,
            Rect{(w.x0 + w.col) * GLYPH_SIZE, y, (w.x1 + 1) * GLYPH_SIZE - 1, y + GLYPH_SIZE - 1},
            0);
  return Outcome::DONE;
}

}  // namespace zux::rip2png
