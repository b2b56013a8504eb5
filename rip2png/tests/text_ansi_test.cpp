// The ANSI of plain text as a RIP terminal draws it: each case is a small hand-made RIP file
// and the glyphs, colours and cells it must show, in 8 by 8 cells counted from the screen's
// top-left cell.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rip2png/font8x8.h"
#include "rip2png/render.h"

namespace zux::rip2png {
namespace {

using std::string_literals::operator""s;

// Drawn in the window of 80 by 43 cells of 8 by 8 that |* sets.
Renderer render(const std::string& rip) {
  Renderer r = start_renderer(Start::CLEAN);
  r.state.window = TextWindow{};
  render_rip(r, rip);
  return r;
}

struct Cell {
  int col;
  int row;
  uint8_t code;
  int fg;
  int bg;
};

// Every pixel of the cell: the glyph's lit pixels in fg, the others in bg.
void expect_cell(const Renderer& r, const Cell& cell, const std::string& what) {
  for (int y = 0; y < GLYPH_SIZE; ++y) {
    for (int x = 0; x < GLYPH_SIZE; ++x) {
      bool lit = FONT_8X8[cell.code][y] & (0x80 >> x);
      ASSERT_EQ(pixel_at(r.screen, cell.col * GLYPH_SIZE + x, cell.row * GLYPH_SIZE + y),
                lit ? cell.fg : cell.bg)
          << what << ": cell " << cell.col << "," << cell.row << " pixel " << x << "," << y;
    }
  }
}

struct TextCase {
  const char* what;
  std::string rip;
  std::vector<Cell> cells;
};

void expect_cases(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    Renderer r = render(c.rip);
    for (const Cell& cell : c.cells) expect_cell(r, cell, c.what);
  }
}

// Palette slots: 0 black, 1 blue, 2 green, 4 red, 6 brown, 7 light grey, 12 light red,
// 15 white.
TEST(TextAnsi, ColoursAreTheAttributeOfEscM) {
  expect_cases({
      {"bold red", "\x1b[1;31mA", {{0, 0, 'A', 12, 0}}},
      {"brown on blue", "\x1b[44;33mA", {{0, 0, 'A', 6, 1}}},
      {"reset", "\x1b[1;31;44m\x1b[0mA\x1b[1;32m\x1b[mB", {{0, 0, 'A', 7, 0}, {1, 0, 'B', 7, 0}}},
      {"reverse", "\x1b[7mA\x1b[27mB", {{0, 0, 'A', 0, 7}, {1, 0, 'B', 7, 0}}},
      {"reverse of bright", "\x1b[1;31;42m\x1b[7mA", {{0, 0, 'A', 2, 12}}},
      {"colours under reverse",
       "\x1b[7m\x1b[31mA\x1b[44mB\x1b[0;1;7;31;42mC",
       {{0, 0, 'A', 0, 4}, {1, 0, 'B', 1, 4}, {2, 0, 'C', 10, 4}}},
      {"bold under reverse",
       "\x1b[7;31;42m\x1b[1mA\x1b[0;1;7m\x1b[22mB",
       {{0, 0, 'A', 4, 4}, {1, 0, 'B', 7, 15}}},
      {"default colours", "\x1b[31;44m\x1b[39mA\x1b[49mB", {{0, 0, 'A', 7, 1}, {1, 0, 'B', 7, 0}}},
      {"90s are bold",
       "\x1b[91mA\x1b[39mB\x1b[22mC",
       {{0, 0, 'A', 12, 0}, {1, 0, 'B', 15, 0}, {2, 0, 'C', 7, 0}}},
      {"no bright background, no blink",
       "\x1b[44m\x1b[103mA\x1b[5mB",
       {{0, 0, 'A', 7, 1}, {1, 0, 'B', 7, 1}}},
      {"concealed", "\x1b[44m\x1b[8mA\x1b[28mB", {{0, 0, 'A', 1, 1}, {1, 0, 'B', 7, 1}}},
      {"kept past a command line", "\x1b[31mA\r\n!|c0F\r\nB", {{0, 1, 'B', 4, 0}}},
      {"white after a reset", "\x1b[31;44mA\r\n!|*\r\nB", {{0, 0, 'B', 15, 0}}},
  });
}

TEST(TextAnsi, SequencesAndControlBytesThatDrawNothing) {
  expect_cases({
      {"other sequences",
       "\x1b[?25l\x1b[=5h\x1b[!\x1b[3 q\x1b(0\x1b"
       "7\x07"
       "A\0B"s,
       {{0, 0, 'A', 7, 0}, {1, 0, 'B', 7, 0}}},
      {"a string up to BEL",
       "a\x1b]title\x07"
       "b",
       {{0, 0, 'a', 7, 0}, {1, 0, 'b', 7, 0}}},
      {"an ESC before an ESC", "h\x1b\x1b[31mi", {{1, 0, 'i', 4, 0}}},
      {"an ESC inside a sequence", "t\x1b[31\x1b[32mu", {{1, 0, 'u', 2, 0}}},
      {"a BEL breaks a sequence",
       "p\x1b[12\x07q",
       {{0, 0, 'p', 7, 0}, {1, 0, 0x1B, 7, 0}, {2, 0, 'q', 7, 0}}},
      {"a byte above ASCII breaks a sequence",
       "x\x1b[\xDBy",
       {{1, 0, 0x1B, 7, 0}, {2, 0, 0xDB, 7, 0}, {3, 0, 'y', 7, 0}}},
      {"a line end breaks a sequence",
       "ab\x1b[3\r\n1mX",
       {{2, 0, 0x1B, 7, 0}, {0, 1, '1', 7, 0}, {1, 1, 'm', 7, 0}, {2, 1, 'X', 7, 0}}},
  });
}

TEST(TextAnsi, CursorMovesStayInTheWindow) {
  expect_cases({
      {"row and column", "\x1b[5;10HA\x1b[3;4fB", {{9, 4, 'A', 7, 0}, {3, 2, 'B', 7, 0}}},
      {"clamped", "\x1b[99;99HA\x1b[0;0HB", {{79, 42, 'A', 7, 0}, {0, 0, 'B', 7, 0}}},
      {"up, down, right, left",
       "\x1b[5;10H\x1b[2AA\x1b[3BB\x1b[5CC\x1b[4DD",
       {{9, 2, 'A', 7, 0}, {10, 5, 'B', 7, 0}, {16, 5, 'C', 7, 0}, {13, 5, 'D', 7, 0}}},
      {"lines and column",
       "\x1b[5;10H\x1b[2EA\x1b[1FB\x1b[20GC",
       {{0, 6, 'A', 7, 0}, {0, 5, 'B', 7, 0}, {19, 5, 'C', 7, 0}}},
      {"saved and restored",
       "\x1b[3;3H\x1b[sAB\x1b[9;9H\x1b[uC\x1b"
       "7D\x1b[1;1H\x1b"
       "8E",
       {{2, 2, 'C', 7, 0}, {3, 2, 'E', 7, 0}}},
      {"lines by ESC E and ESC M, none by ESC D",
       "\x1b[3;5HA\x1b"
       "EB\x1bM\x1bMC\x1b"
       "DD",
       {{4, 2, 'A', 7, 0}, {0, 3, 'B', 7, 0}, {1, 1, 'C', 7, 0}, {2, 1, 'D', 7, 0}}},
      {"ESC M at the top scrolls down",
       "A\r\nB\x1b[1;1H\x1bMC",
       {{0, 0, 'C', 7, 0}, {0, 1, 'A', 7, 0}, {0, 2, 'B', 7, 0}}},
      {"a tab past the last stop", "\x1b[1;75HA\tB", {{74, 0, 'A', 7, 0}, {0, 1, 'B', 7, 0}}},
      {"from the last column", "\x1b[1;80HA\x1b[BB", {{79, 0, 'A', 7, 0}, {79, 1, 'B', 7, 0}}},
      {"huge moves",
       "\x1b[5;5H\x1b[99999999999999999999CA\x1b[99999AB",
       {{79, 4, 'A', 7, 0}, {79, 0, 'B', 7, 0}}},
      {"backspace and tab",
       "ab\x08X\tY\b\b\b\b\b\b\b\b\b\bZ",
       {{0, 0, 'Z', 7, 0}, {1, 0, 'X', 7, 0}, {8, 0, 'Y', 7, 0}}},
      {"in a window",
       "!|w0A050U0A10\r\n\x1b[2;3HA\r\na\tb\x1b[99;99HB",
       {{12, 6, 'A', 7, 0}, {10, 7, 'a', 7, 0}, {18, 7, 'b', 7, 0}, {30, 10, 'B', 7, 0}}},
  });
}

// A red screen and a window of columns 10 to 30, rows 5 to 10, with each row of text filled.
const std::string RED_WINDOW =
    "!|S0104|B0000HR9P|w0A050U0A10\r\n"
    "\x1b[46m\x1b[2J"
    "aaaaaaaaaaaaaaaaaaaaa"
    "bbbbbbbbbbbbbbbbbbbbb"
    "ccccccccccccccccccccc"
    "ddddddddddddddddddddd"
    "eeeeeeeeeeeeeeeeeeeee"
    "fffffffffffffffffffff\x1b[1;1H";

// Whether each cell of rows 5 to 10 of the screen, columns 9 to 31, is filled with `colour`
// from edge to edge: "." for a cell that is not.
std::vector<std::string> filled_cells(const Renderer& r, int colour) {
  std::vector<std::string> rows;
  for (int row = 5; row <= 10; ++row) {
    std::string line;
    for (int col = 9; col <= 31; ++col) {
      bool filled = true;
      for (int y = 0; y < GLYPH_SIZE; ++y) {
        for (int x = 0; x < GLYPH_SIZE; ++x) {
          filled =
              filled && pixel_at(r.screen, col * GLYPH_SIZE + x, row * GLYPH_SIZE + y) == colour;
        }
      }
      line += filled ? '#' : '.';
    }
    rows.push_back(line);
  }
  return rows;
}

TEST(TextAnsi, ErasesFillTheWindowInTheBackground) {
  const std::string ALL = ".#####################.";
  const std::string NONE = ".......................";
  const std::string TO_END = ".....#################.";
  const std::string TO_CURSOR = ".#####.................";
  struct EraseCase {
    const char* what;
    std::string ansi;
    std::vector<std::string> blue;
  };
  const std::vector<EraseCase> cases = {
      {"2J", "\x1b[3;5H\x1b[44m\x1b[2J", {ALL, ALL, ALL, ALL, ALL, ALL}},
      {"form feed", "\x1b[3;5H\x1b[44m\x0c", {ALL, ALL, ALL, ALL, ALL, ALL}},
      {"J", "\x1b[3;5H\x1b[44m\x1b[J", {NONE, NONE, TO_END, ALL, ALL, ALL}},
      {"1J", "\x1b[3;5H\x1b[44m\x1b[1J", {ALL, ALL, TO_CURSOR, NONE, NONE, NONE}},
      {"K", "\x1b[3;5H\x1b[44m\x1b[K", {NONE, NONE, TO_END, NONE, NONE, NONE}},
      {"1K", "\x1b[3;5H\x1b[44m\x1b[1K", {NONE, NONE, TO_CURSOR, NONE, NONE, NONE}},
      {"2K", "\x1b[3;5H\x1b[44m\x1b[2K", {NONE, NONE, ALL, NONE, NONE, NONE}},
      {"reversed", "\x1b[3;5H\x1b[7;34m\x1b[2K", {NONE, NONE, ALL, NONE, NONE, NONE}},
  };
  for (const EraseCase& c : cases) {
    Renderer r = render(RED_WINDOW + c.ansi);
    EXPECT_EQ(filled_cells(r, 1), c.blue) << c.what;
    EXPECT_EQ(pixel_at(r.screen, 9 * GLYPH_SIZE, 5 * GLYPH_SIZE), 4) << c.what << ": outside";
  }
}

TEST(TextAnsi, ClearingTheWindowHomesTheCursor) {
  for (const char* clear : {"\x1b[2J", "\x0c"}) {
    Renderer r = render(RED_WINDOW + "\x1b[3;5H\x1b[44m" + clear + "X");
    expect_cell(r, {10, 5, 'X', 7, 1}, clear);
  }
}

// ESC c clears the window and makes the whole screen the text window, keeping the colours.
TEST(TextAnsi, ResetClearsTheWindowAndWidensIt) {
  Renderer r = render(RED_WINDOW +
                      "\x1b[3;5H\x1b[44m\x1b"
                      "cX\x1b[20;60HY");
  EXPECT_EQ(filled_cells(r, 1), std::vector<std::string>(6, ".#####################."));
  EXPECT_EQ(pixel_at(r.screen, 9 * GLYPH_SIZE, 5 * GLYPH_SIZE), 4) << "outside";
  expect_cell(r, {0, 0, 'X', 7, 1}, "at the screen's top-left cell");
  expect_cell(r, {59, 19, 'Y', 7, 1}, "outside the old window");
}

// A sequence of a million parameters and moves of twenty digits are read in one pass; the
// parameters past the kept ones are dropped.
// The moves, erases and scrolls of the ANSI work in the cells of the window's text size: a
// full block lights exactly its cell, so the blue bar under the window shows each cell's
// edges. ESC M at the top row moves the block drawn there down a row and leaves the top row
// black; ESC[3;5H puts a block in column 4 of row 2; ESC[K after a block in row 3 clears the
// rest of that row to the window's right edge.
TEST(TextAnsi, MovesAndErasesUseTheCellsOfTheTextSize) {
  const struct {
    char size;
    int width;
    int height;
    int cols;
  } sizes[] = {
      {'0', 8, 8, 80}, {'1', 7, 8, 91}, {'2', 8, 14, 80}, {'3', 7, 14, 91}, {'4', 16, 14, 40}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(std::string("size ") + c.size);
    std::string rip = "!|S0101|B0000HR9P|w0000ZZZZ1";
    rip += c.size;
    Renderer r =
        render(rip + "\r\n\xDB\x1b[1;1H\x1bM\x1b[3;5H\xDB\x1b[4;1H\xDB\xDB\xDB\x1b[4;2H\x1b[K");
    int w = c.width;
    int h = c.height;
    const int right = c.cols * w;
    const std::vector<std::array<int, 3>> pixels = {
        {0, 0, 0},
        {w - 1, h - 1, 0},
        {0, h, 7},
        {w - 1, 2 * h - 1, 7},
        {w, h, 1},
        {4 * w, 2 * h, 7},
        {5 * w - 1, 3 * h - 1, 7},
        {4 * w - 1, 2 * h, 1},
        {5 * w, 2 * h, 1},
        {4 * w, 2 * h - 1, 1},
        {w - 1, 3 * h, 7},
        {w, 3 * h, 0},
        {right - 1, 4 * h - 1, 0},
        {w, 4 * h, 1},
    };
    for (const auto& [x, y, colour] : pixels) {
      EXPECT_EQ(pixel_at(r.screen, x, y), colour) << "pixel " << x << "," << y;
    }
    if (right < SCREEN_WIDTH) {
      EXPECT_EQ(pixel_at(r.screen, right, 3 * h), 1) << "past the window";
    }
  }
}

TEST(TextAnsi, HugeSequencesStayBounded) {
  std::string many = "\x1b[";
  for (int k = 0; k < 1000000; ++k) many += "1;";
  Renderer r = render(many + "31mA\x1b[" + std::string(100000, '9') + "CB");
  expect_cell(r, {0, 0, 'A', 15, 0}, "bright, the 31 dropped");
  expect_cell(r, {79, 0, 'B', 15, 0}, "clamped to the last column");
}

}  // namespace
}  // namespace zux::rip2png
