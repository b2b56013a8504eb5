// The writer: rows top to bottom, runs left to right, each run placed by ESC[row;colH and
// coloured by one SGR of its intensity, a foreground and a background. The art first
// erases the screen, so nothing the terminal showed before shows through its black cells. The
// converter's bar under a run reaches one pixel into the next cell and two pixel rows into the row
// below; a later run overdraws it, so a blank black cell is written where such a leak would
// show through it.
#include <string>
#include <string_view>

#include "flatten/window.h"

namespace zux::flat {

namespace {

struct WriterPen {
  int fg = -1;  // none written yet
  int bg = -1;
  bool blink = false;  // as CLEAN_START leaves it
};

// Blink is set and ended in front of the other values, so that the converter, which keeps the
// last attribute value, still reads bold from the 1 or 2 after it.
constexpr std::string_view BLINK_ON = "5;";
// Blink ends at a reset, which every ANSI art viewer reads; its white on black is replaced by
// the colours that follow.
constexpr std::string_view RESET = "0;";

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

// How an SGR sets the intensity. Bold is 1, with blink switched in front of it where blink
// changes. Normal is a reset, which ends bold and blink in ANSI art viewers (ansilove reads no
// 22), followed by 5 where blink is on and by 22 where it is off: the converter keeps bold
// through a reset and ends it at any attribute other than 1. The reset's white on black is
// replaced by the colours that follow; the converter reads four values, and these are four.
constexpr std::string_view BOLD = "1";
constexpr std::string_view NORMAL = "0;22";
constexpr std::string_view NORMAL_BLINKING = "0;5";

void write_sgr(std::string& out, const WriterPen& pen, bool blink_changed) {
  int fg = pen.fg;
  int bg = pen.bg;
  out += ESC;
  out += '[';
  if (fg & BRIGHT) {
    if (blink_changed) out += pen.blink ? BLINK_ON : RESET;
    out += BOLD;
  } else {
    out += pen.blink ? NORMAL_BLINKING : NORMAL;
  }
  out += ';';
  out += std::to_string(30 + (fg & ~BRIGHT));
  out += ';';
  out += std::to_string(40 + bg);
  out += 'm';
}

void write_pen(std::string& out, WriterPen& pen, int fg, int bg, bool blink) {
  if (pen.fg == fg && pen.bg == bg && pen.blink == blink) return;
  bool blink_changed = pen.blink != blink;
  pen = WriterPen{fg, bg, blink};
  write_sgr(out, pen, blink_changed);
}

// One run from `col`: the cells that need writing, with one background and one blink and,
// among those that are not blank, one foreground. A backslash, a bar or an exclamation mark stays
// in its run: the converter puts a backslash before it and counts it as one column. Returns the
// column after the run.
int write_run(std::string& out, WriterPen& pen, const std::vector<Cell>& window, int row, int col) {
  int bg = window_cell(window, row, col).bg;
  bool blink = window_cell(window, row, col).blink;
  int fg = -1;
  std::string text;
  while (col < SCREEN_COLS && needs_writing(window, row, col)) {
    const Cell& cell = window_cell(window, row, col);
    bool blank = is_blank(cell.glyph);
    if (cell.bg != bg || cell.blink != blink || (!blank && fg >= 0 && cell.fg != fg)) break;
    if (!blank) fg = cell.fg;
    text += static_cast<char>(cell.glyph);
    ++col;
  }
  write_pen(out, pen, fg >= 0 ? fg : (pen.fg >= 0 ? pen.fg : 7), bg, blink);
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
  while (ends_in_sauce(out)) write_sgr(out, pen, false);
  return out;
}

}  // namespace zux::flat
