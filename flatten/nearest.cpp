// What the converter can show. Its text commands cannot carry LF, CR, NUL, SUB or ESC, and
// TAB and BS would be read as moves ("|" travels: the converter writes it escaped); its bars
// have only the eight normal colours and stop at the left edge of column 80; it has no blink.
// Each cell becomes one the converter shows exactly, by a glyph of the same pixels where one
// exists; the RIP file draws the others itself, after the converter's drawing.
#include <array>

#include "art/cp437.h"
#include "flatten/window.h"

namespace zux::flat {

namespace {

constexpr uint8_t BLANK = 0xFF;
constexpr int LAST_COL = SCREEN_COLS - 1;

struct GlyphStandIn {
  uint8_t glyph = 0;
  uint8_t drawn = 0;
  bool same_pixels = false;
};

constexpr GlyphStandIn STAND_INS[] = {
    {0x00, ' ', true},    // NUL is blank, like a space
    {0x08, 0xDB, false},  // inverse bullet: full block
    {0x09, 'o', false},   // circle
    {0x0A, 0xDB, false},  // inverse circle: full block
    {0x0D, 0x0E, false},  // one note: two notes
    {0x1A, 0x10, false},  // arrow right: triangle right
    {0x1B, 0x11, false},  // arrow left: triangle left
};

constexpr std::array<const GlyphStandIn*, 256> stand_in_table() {
  std::array<const GlyphStandIn*, 256> table{};
  for (const GlyphStandIn& s : STAND_INS) table[s.glyph] = &s;
  return table;
}

constexpr std::array<const GlyphStandIn*, 256> STAND_IN_TABLE = stand_in_table();

// The glyph whose lit pixels are this one's unlit ones, where the font has one.
int complement(uint8_t glyph) {
  switch (glyph) {
    case ' ':
    case BLANK: return FULL_BLOCK;
    case FULL_BLOCK: return ' ';
    case LOWER_HALF: return UPPER_HALF;
    case UPPER_HALF: return LOWER_HALF;
    case LEFT_HALF: return RIGHT_HALF;
    case RIGHT_HALF: return LEFT_HALF;
    default: return -1;
  }
}

// The same pixels with the colours exchanged: the complement glyph in the background colour
// on the foreground colour.
bool swap_colours(Cell& cell) {
  int other = complement(cell.glyph);
  if (other < 0) return false;
  uint8_t fg = cell.fg;
  cell.glyph = static_cast<uint8_t>(other);
  cell.fg = cell.bg;
  cell.bg = fg;
  return true;
}

void express_glyph(Cell& cell, Losses& losses) {
  const GlyphStandIn* stand_in = STAND_IN_TABLE[cell.glyph];
  if (!stand_in) return;
  cell.glyph = stand_in->drawn;
  if (!stand_in->same_pixels) ++losses.glyph;
}

// A background only black can take: the cell drawn on black, its colours exchanged where a
// glyph shows the same pixels; false, with the cell unchanged, where none does.
bool onto_black(Cell& cell) {
  if (is_blank(cell.glyph) || cell.glyph == FULL_BLOCK) {
    if (is_blank(cell.glyph)) cell.fg = cell.bg;
    cell.glyph = FULL_BLOCK;
    cell.bg = BLACK;
    return true;
  }
  return cell.fg == BLACK && swap_colours(cell);
}

// Bright backgrounds: a glyph of the same pixels in swapped colours where the foreground is a
// normal colour; false, with the cell unchanged, where none does.
bool express_background(Cell& cell) {
  if (cell.bg < BRIGHT) return true;
  if (is_blank(cell.glyph) || cell.glyph == FULL_BLOCK) return onto_black(cell);
  return cell.fg < BRIGHT && swap_colours(cell);
}

// What the flattened art carries for a cell it cannot draw: the cell itself, a bright
// background as blink on its normal colour, as a viewer reading iCE colours takes it.
Cell carried(Cell cell) {
  cell.blink = cell.bg >= BRIGHT;
  cell.bg &= ~BRIGHT;
  return cell;
}

// The cell as the RIP file shows it goes to `shown`, the cell the flattened art carries to
// `flat`; false where the converter cannot draw it, so that the RIP file draws it after.
bool express_cell(Cell cell, int col, Losses& losses, Cell& shown, Cell& flat) {
  cell.fg_rgb = cell.bg_rgb = NO_RGB;  // a RIP screen has the sixteen
  express_glyph(cell, losses);
  if (cell.blink && !is_blank(cell.glyph)) ++losses.blink;
  cell.blink = false;
  flat = cell;
  bool exact =
      express_background(flat) && (col != LAST_COL || flat.bg == BLACK || onto_black(flat));
  if (!exact) flat = carried(cell);
  shown = exact ? flat : cell;
  return exact;
}

}  // namespace

bool is_blank(uint8_t glyph) {
  return glyph == ' ' || glyph == BLANK;
}

WindowCells express_window(const Grid& grid, int first, int shown, Losses& losses) {
  WindowCells window;
  for (int r = 0; r < WINDOW_ROWS; ++r) {
    int row = first + r;
    for (int col = 0; col < SCREEN_COLS; ++col) {
      Cell cell;
      if (r < shown && row < grid.rows && col < grid.cols) {
        cell = grid_cell(grid, row, col);
      }
      window_cell(window.art, r, col) = cell;
      bool exact = express_cell(cell, col, losses, window_cell(window.shown, r, col),
                                window_cell(window.flat, r, col));
      if (!exact) window.drawn_after.push_back(r * SCREEN_COLS + col);
    }
  }
  return window;
}

}  // namespace zux::flat
