// The writer: rows top to bottom, runs left to right, each run placed by ESC[row;colH and
// coloured by one SGR of its intensity, a foreground and a background. The art first
// erases the screen, so nothing the terminal showed before shows through its black cells. The
// converter's bar under a run reaches one pixel into the next cell and two pixel rows into the row
// below; a later run overdraws it, so a blank black cell is written where such a leak would
// show through it.
#include <string>
#include <string_view>

#include "ansiflat/stages.h"

namespace zux::flat {

namespace {

struct WriterPen {
  int fg = -1;  // none written yet
  int bg = -1;
};

bool coloured(const std::vector<Cell>& window, int row, int col) {
  return row >= 0 && col >= 0 && window_cell(window, row, col).bg != BLACK;
}

// The bars that can leak into a cell are those of the cell before it and the cell above it.
// The bar above the cell before it reaches this cell's top-left corner too, but the cell before
// it is then written, and its own bar covers that corner.
bool needs_writing(const std::vector<Cell>& window, int row, int col) {
  const Cell& cell = window_cell(window, row, col);
  if (!is_blank(cell.glyph) || cell.bg != BLACK) return true;
  return coloured(window, row, col - 1) || coloured(window, row - 1, col);
}

// How an SGR sets the intensity. Bold is 1. Normal is a reset followed by 22: ANSI art viewers
// end bold at the reset (and ansilove reads no 22), while the converter keeps bold through a
// reset and ends it at 22, as at any attribute other than 1. The reset's white on black is
// replaced by the colours that follow.
constexpr std::string_view BOLD = "1";
constexpr std::string_view NORMAL = "0;22";

void write_sgr(std::string& out, const WriterPen& pen) {
  int fg = pen.fg;
  int bg = pen.bg;
  out += ESC;
  out += '[';
  out += fg & BRIGHT ? BOLD : NORMAL;
  out += ';';
  out += std::to_string(30 + (fg & ~BRIGHT));
  out += ';';
  out += std::to_string(40 + bg);
  out += 'm';
}

void write_pen(std::string& out, WriterPen& pen, int fg, int bg) {
  if (pen.fg == fg && pen.bg == bg) return;
  pen = WriterPen{fg, bg};
  write_sgr(out, pen);
}

// One run from `col`: the cells that need writing, with one background and, among those
// that are not blank, one foreground. A backslash, a bar or an exclamation mark stays in its
// run: the converter puts a backslash before it and counts it as one column. Returns the
// column after the run.
int write_run(std::string& out, WriterPen& pen, const std::vector<Cell>& window, int row, int col) {
  int bg = window_cell(window, row, col).bg;
  int fg = -1;
  std::string text;
  while (col < SCREEN_COLS && needs_writing(window, row, col)) {
    const Cell& cell = window_cell(window, row, col);
    bool blank = is_blank(cell.glyph);
    if (cell.bg != bg || (!blank && fg >= 0 && cell.fg != fg)) break;
    if (!blank) fg = cell.fg;
    text += static_cast<char>(cell.glyph);
    ++col;
  }
  write_pen(out, pen, fg >= 0 ? fg : (pen.fg >= 0 ? pen.fg : 7), bg);
  int start = col - static_cast<int>(text.size());
  out += ESC;
  out += '[' + std::to_string(row + 1) + ';' + std::to_string(start + 1) + 'H';
  out += text;
  return col;
}

}  // namespace

std::string write_window(const std::vector<Cell>& window) {
  std::string out(CLEAN_START);
  WriterPen pen;
  for (int row = 0; row < WINDOW_ROWS; ++row) {
    int col = 0;
    while (col < SCREEN_COLS) {
      col = needs_writing(window, row, col) ? write_run(out, pen, window, row, col) : col + 1;
    }
  }
  // Text that happens to put "SAUCE00" 128 bytes before the end would be read back as a
  // record, and the art cut there. Repeating the last SGR moves it on and draws nothing.
  while (ends_in_sauce(out)) write_sgr(out, pen);
  return out;
}

}  // namespace zux::flat
