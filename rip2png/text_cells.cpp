// The text window's cells in each text size of |w, and glyphs drawn in them.
#include "rip2png/text_cells.h"

#include "rip2png/font8x14.h"
#include "rip2png/font8x8.h"

namespace zux::rip2png {

// Each text size's cells and how wide a font pixel is drawn in them: the wide size draws each
// pixel of the 8 by 14 font twice across.
struct CellFont {
  CellSize cell;
  int stretch;
};

constexpr CellFont CELL_FONTS[TEXT_SIZES] = {
    {{8, 8}, 1},    // 0: the 8 by 8 font
    {{7, 8}, 1},    // 1: the 8 by 8 font, its rightmost column left out
    {{8, 14}, 1},   // 2: the 8 by 14 font
    {{7, 14}, 1},   // 3: the 8 by 14 font, its rightmost column left out
    {{16, 14}, 2},  // 4: the 8 by 14 font, twice as wide
};

CellSize cell_size(int text_size) {
  return CELL_FONTS[text_size].cell;
}

int screen_cols(int text_size) {
  return SCREEN_WIDTH / cell_size(text_size).width;
}

int screen_rows(int text_size) {
  return SCREEN_HEIGHT / cell_size(text_size).height;
}

Rect cell_span(int text_size, int col0, int col1, int row) {
  CellSize c = cell_size(text_size);
  return Rect{col0 * c.width, row * c.height, (col1 + 1) * c.width - 1, (row + 1) * c.height - 1};
}

// The row of a glyph in the font of a cell `height` pixels tall.
static uint8_t glyph_row(int height, uint8_t code, int row) {
  return height == TALL_GLYPH_HEIGHT ? FONT_8X14[code][row] : FONT_8X8[code][row];
}

void draw_cell_glyph(Screen& screen, int text_size, int col, int row, uint8_t code, uint8_t fg,
                     uint8_t bg) {
  const CellFont& font = CELL_FONTS[text_size];
  Rect cell = cell_span(text_size, col, col, row);
  for (int y = 0; y < font.cell.height; ++y) {
    uint8_t bits = glyph_row(font.cell.height, code, y);
    for (int x = 0; x < font.cell.width; ++x) {
      bool lit = bits & (0x80 >> (x / font.stretch));
      fill_rect(screen, Rect{cell.x0 + x, cell.y0 + y, cell.x0 + x, cell.y0 + y}, lit ? fg : bg);
    }
  }
}

}  // namespace zux::rip2png
