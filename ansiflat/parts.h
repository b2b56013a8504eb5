// The stages of flattening, in the order they run: the SAUCE record, the terminal that reads
// the art into a grid of cells, the choice of what the converter can show, and the writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flat.h"

namespace zux::flat {

constexpr char ESC = '\x1B';
constexpr char SUB = '\x1A';

// The fields of a SAUCE record that change how the art is read.
struct Sauce {
  bool present = false;
  int width = 0;  // 0 where the record gives none
  bool ice = false;
  std::size_t art_end = 0;  // where the record, or its comments, begin
};

// The record at the end of the input, if there is one.
Sauce read_sauce(std::string_view input);

// The art: the bytes before the first SUB, and before the record and its comments where
// the SUB that should stand before them is missing.
std::string_view art_bytes(std::string_view input, const Sauce& sauce);

// The cells written so far: `cols` columns (the screen width, at most SCREEN_COLS, since the
// RIP screen shows no more) by `rows` rows.
struct Grid {
  int cols = SCREEN_COLS;
  int rows = 0;
  std::vector<Cell> cells;
};

// The SGR state. Colours are 0..7; the flags bring in the bright forms.
struct Pen {
  uint8_t fg = 7;
  uint8_t bg = BLACK;
  bool bold = false;
  bool bright_fg = false;  // 90-97
  bool bright_bg = false;  // 100-107
  bool blink = false;
  bool reverse = false;
  bool conceal = false;
};

// Counted from 0.
struct Cursor {
  int col = 0;
  int row = 0;
};

// What the art uses that the converter cannot show or that renderers read in different
// ways, counted for the messages and for comparisons with other renderers.
struct Notes {
  long true_colour = 0;      // ESC[...t
  long extended_colour = 0;  // SGR 38 and 48
  long bright_forms = 0;     // SGR 90-97 and 100-107
  long tabs = 0;
  long backspaces = 0;
  long escape_saves = 0;  // ESC 7 and ESC 8
  long strings = 0;       // OSC, DCS, APC, PM and SOS
  long line_moves = 0;    // CSI E, F, G and d
};

struct Terminal {
  int width = SCREEN_COLS;
  bool ice = false;
  Grid grid;
  Pen pen;
  Cursor cursor;
  Cursor saved;
  int widest = 0;           // the columns glyphs were written into, beyond `grid.cols` too
  long dropped_glyphs = 0;  // glyphs below row MAX_ROWS
  Notes notes;
};

// Reads the art (without its SAUCE record) into the terminal's grid.
void interpret(Terminal& terminal, std::string_view art);

// Reads a whole input, SAUCE record included, under the options (which are in range).
Terminal read_art(std::string_view input, const FlatOptions& options);

// The cells the converter cannot show as they are, in the window, by cause.
struct Losses {
  long bright_background = 0;
  long blink = 0;
  long last_column = 0;
  long glyph = 0;
};

// The window's cells, rows `first`.. of the grid, each turned into the nearest cell the
// converter shows exactly.
std::vector<Cell> express_window(const Grid& grid, int first, Losses& losses);

bool is_blank(uint8_t glyph);

// The flattened art that draws the window.
std::string write_window(const std::vector<Cell>& window);

}  // namespace zux::flat
