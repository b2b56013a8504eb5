// The stages of flattening a window, inside flatten/: the nearest cells the converter shows
// exactly (nearest.cpp) and the writer of the flattened art (writer.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flatten/flatten.h"

namespace zux::flat {

// The cells the converter cannot show as they are, in the window, by cause.
struct Losses {
  long blink = 0;
  long glyph = 0;
};

// A window of WINDOW_ROWS rows of SCREEN_COLS cells, top row first: as the art has it, as the
// RIP file shows it and as the flattened art carries it.
struct WindowCells {
  // What the art has, before any cell is changed for the converter (FlatPage::art).
  std::vector<Cell> art = std::vector<Cell>(WINDOW_ROWS * SCREEN_COLS);
  // What the RIP file shows, cell by cell (FlatPage::window).
  std::vector<Cell> shown = std::vector<Cell>(WINDOW_ROWS * SCREEN_COLS);
  // What the flattened art carries, and zux draws: each cell of `shown`, or one of the same
  // pixels, except those of `drawn_after`.
  std::vector<Cell> flat = std::vector<Cell>(WINDOW_ROWS * SCREEN_COLS);
  std::vector<int> drawn_after;  // FlatPage::drawn_after
};

// Returns the window of the grid's rows from row `first` (counted from 0), each cell turned
// into the nearest cell the converter shows exactly where there is one, and counted in `losses`
// where a cell is shown otherwise; the window's rows after its first `shown` are blank.
WindowCells express_window(const Grid& grid, int first, int shown, Losses& losses);

// Whether `glyph` lights no pixel: a space or 0xFF.
bool is_blank(uint8_t glyph);

// Returns the flattened art of the window's cells (WindowCells::flat). A cell with `blink` is
// written with blink on, which a viewer reading iCE colours shows as the bright form of its
// background, and the converter leaves out.
std::string write_window(const std::vector<Cell>& window);

}  // namespace zux::flat
