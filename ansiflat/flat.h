// ansiflat: reads ANSI art the way ANSI art viewers show it and writes the same picture back
// as ANSI in the small subset that zux draws exactly. Everything here works on bytes in
// memory; the command line (cli.h) does the file work.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zux::flat {

// The RIP screen is 640 by 350 pixels in 8 by 8 cells: 80 columns, and 44 rows of which
// the last shows only its top 6 pixel rows.
constexpr int SCREEN_COLS = 80;
constexpr int WINDOW_ROWS = 44;

// Rows held in memory; art that reaches further has the rest dropped, with a message.
constexpr int MAX_ROWS = 10000;

// The widest screen --width accepts.
constexpr int MAX_WIDTH = 4096;

// Colours are ANSI numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, plus 8 for the bright form.
constexpr uint8_t BLACK = 0;

struct Cell {
  uint8_t glyph = ' ';
  uint8_t fg = 7;
  uint8_t bg = BLACK;
  bool blink = false;  // set only where blink is not shown as a bright background
};

struct FlatOptions {
  int width = 0;  // 0: the SAUCE width where the record gives one, else 80
  int start = 1;  // the first art row of the window, counted from 1
};

struct FlatResult {
  int status = 0;     // 0, or 2 when an option is out of range (the message says which)
  std::string bytes;  // the flattened art
  // One line each, without "ansiflat:" or a line end: what the converter cannot show and
  // what was drawn in its place, with counts.
  std::vector<std::string> messages;
  int width = 80;    // the screen width the art was read with
  int rows = 0;      // the rows the art uses (at most MAX_ROWS)
  int start = 1;     // the first art row of the window
  bool ice = false;  // the SAUCE record asks for blink as a bright background
  // The window as the flattened art draws it, WINDOW_ROWS rows of SCREEN_COLS cells, top
  // row first: what zux's output shows, cell by cell.
  std::vector<Cell> window = std::vector<Cell>(WINDOW_ROWS * SCREEN_COLS);
};

FlatResult flatten_memory(std::string_view input, const FlatOptions& options);

}  // namespace zux::flat
