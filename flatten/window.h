// The window that flattening fills, one RIP screen of cells, and the stages that fill it: the
// nearest cells the converter shows exactly (nearest.cpp) and the writer of the flattened art
// (writer.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "base/screen.h"

namespace zux::flat {

// WINDOW_ROWS: the art rows that one RIP screen shows, SCREEN_ROWS rows of SCREEN_COLS cells
// (base/screen.h), of which the last shows only in part.
constexpr int WINDOW_ROWS = SCREEN_ROWS;

// A window: WINDOW_ROWS rows of SCREEN_COLS cells, top row first. The cell at `row` and `col`,
// counted from 0, both inside the window.
inline std::size_t window_index(int row, int col) {
  return static_cast<std::size_t>(row * SCREEN_COLS + col);
}
inline Cell& window_cell(std::vector<Cell>& window, int row, int col) {
  return window[window_index(row, col)];
}
inline const Cell& window_cell(const std::vector<Cell>& window, int row, int col) {
  return window[window_index(row, col)];
}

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

// CLEAN_START: how flattened art begins, so that it draws the same whatever the terminal showed
// and drew in before. Black on black differs from both colour codes the converter starts with,
// so it writes its fill style and drawing colour here, and every colour the terminal draws in
// after it is one the converter wrote; the erase then clears the screen and puts the cursor at
// the top left.
constexpr std::string_view CLEAN_START = "\x1B[0;30;40m\x1B[2J";

// Returns the flattened art of the window's cells (WindowCells::flat). A cell with `blink` is
// written with blink on, which a viewer reading iCE colours shows as the bright form of its
// background, and the converter leaves out.
std::string write_window(const std::vector<Cell>& window);

}  // namespace zux::flat
