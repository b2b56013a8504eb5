#include <algorithm>

#include "ansi/ansi.h"

namespace zux {

// std::clamp, which compiles to no branch: where a run ends decides whether its bar's corner
// is pulled back, which no branch could foresee.
void clamp_cursor(int32_t& col, int32_t& row) {
  col = std::clamp(col, int32_t{1}, SCREEN_COLS);
  row = std::clamp(row, int32_t{1}, ANSI_ROWS);
}

int16_t cell_to_pixel(int32_t& col, int32_t& row) {
  if (col > SCREEN_COLS || col < 1) return ERR_PIXEL;
  if (row > ANSI_ROWS || row < 1) return ERR_PIXEL;
  col = (col - 1) * CELL_PIXELS;
  row = (row - 1) * CELL_PIXELS;
  return 0;
}

namespace {

// The bar covers the cells of the run and ends at the left edge of the cell after it, never
// beyond column 80; its bottom edge lies one pixel below the cell.
constexpr int32_t BAR_HEIGHT = CELL_PIXELS + 1;

// Places the bar under a run of text_len columns (at least 1) from the cursor: its pixel
// corners x0, y0, x1, y1. Returns 0, or ERR_PIXEL when a corner's cell is off the screen.
// The far corner is the cell after the run, on the cursor's row, pulled back onto the screen
// as clamp_cursor would pull it: where the cursor's cell is on the screen, the row and the
// column's lower bound hold already, so only the column's upper bound is applied; where it
// is not, the cursor's cell fails first all the same.
int16_t put_bar(int32_t curx, int32_t cury, int32_t text_len, int32_t bar[4]) {
  int32_t x0 = curx, y0 = cury;
  int32_t x1 = std::min(curx + text_len, SCREEN_COLS), y1 = cury;
  if (cell_to_pixel(x0, y0) != 0 || cell_to_pixel(x1, y1) != 0) return ERR_PIXEL;
  bar[0] = x0;
  bar[1] = y0;
  bar[2] = x1;
  bar[3] = y1 + BAR_HEIGHT;
  return 0;
}

}  // namespace

// The text stands at the bar's top-left corner, the cursor's cell, so the one conversion of
// that cell serves both commands.
int16_t put_text(RipStream& rip, TerminalState& t, const Span& text) {
  if (text.n == 0) return 0;
  int32_t text_len = static_cast<int32_t>(text.n);
  int32_t bar[4];
  bool line_feed = false;
  int16_t status = put_bar(t.curx, t.cury, text_len, bar);
  if (status == 0) status = write_run(rip, bar, text, line_feed);
  if (status != 0) return status;
  t.curx += text_len;
  // However many line feeds the text holds, the cursor moves down one row.
  if (line_feed) {
    t.cury += 1;
    t.curx = 1;
    clamp_cursor(t.curx, t.cury);
  }
  end_text_run(rip, line_feed);
  return 0;
}

}  // namespace zux
