// The cells of the text window: their size in each of the five text sizes of |w, where a cell
// lies on the screen, and a glyph drawn in one.
#pragma once

#include <cstdint>

#include "rip2png/screen.h"

namespace zux::rip2png {

// The text sizes of |w, 0 to 4, by the cells they set text in: 8 by 8, 7 by 8, 8 by 14, 7 by
// 14 and 16 by 14 pixels, so 80 by 43, 91 by 43, 80 by 25, 91 by 25 and 40 by 25 cells.
constexpr int TEXT_SIZES = 5;

struct CellSize {
  int width;
  int height;
};

// The cell size of a text size, 0 to TEXT_SIZES - 1.
CellSize cell_size(int text_size);

// How many whole cells of a text size fit across and down the screen.
int screen_cols(int text_size);
int screen_rows(int text_size);

// The pixels of the cells `col0` to `col1` of the screen's row `row`, both included, in
// cells of `text_size`.
Rect cell_span(int text_size, int col0, int col1, int row);

// Draws a glyph in the cell at screen column `col` and row `row` of `text_size`: lit pixels in
// fg and the rest of the cell in bg. The 8-pixel-tall sizes draw the 8 by 8 font and the
// 14-pixel-tall ones the 8 by 14 font; a 7-pixel-wide cell holds the glyph without its
// rightmost column, and a 16-pixel-wide one the glyph with each column drawn twice.
void draw_cell_glyph(Screen& screen, int text_size, int col, int row, uint8_t code, uint8_t fg,
                     uint8_t bg);

}  // namespace zux::rip2png
