#include <gtest/gtest.h>

#include <cstring>

#include "font8x8.h"

namespace zux::preview {
namespace {

struct GlyphCase {
  uint8_t code;
  uint8_t rows[GLYPH_SIZE];
};

// Shapes whose rows are known exactly: blocks, halves and blanks catch a wrong CP437 mapping
// and a reversed bit order.
TEST(Font8x8, BlockGlyphsHaveTheirShapes) {
  const GlyphCase cases[] = {
      {0x00, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0x20, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0xFF, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDC, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
      {0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
  };
  for (const GlyphCase& c : cases) {
    for (int row = 0; row < GLYPH_SIZE; ++row) {
      EXPECT_EQ(FONT_8X8[c.code][row], c.rows[row])
          << "glyph 0x" << std::hex << int{c.code} << " row " << row;
    }
  }
}

static int full_rows(uint8_t code) {
  int rows = 0;
  for (uint8_t row : FONT_8X8[code]) rows += row == 0xFF;
  return rows;
}

// Runs of lit pixels in each row, when every row has the same count; -1 otherwise.
static int vertical_strokes(uint8_t code) {
  int strokes = -1;
  for (uint8_t row : FONT_8X8[code]) {
    int runs = 0;
    for (int col = 0; col < GLYPH_SIZE; ++col) {
      bool lit = row & (0x80 >> col);
      bool left_lit = col > 0 && (row & (0x80 >> (col - 1)));
      runs += lit && !left_lit;
    }
    if (strokes >= 0 && runs != strokes) return -1;
    strokes = runs;
  }
  return strokes;
}

// Single and double box lines keep their own shapes, reaching the cell's edges so that
// neighbouring cells join.
TEST(Font8x8, BoxLinesAreSingleOrDouble) {
  EXPECT_EQ(full_rows(0xC4), 1);         // ─
  EXPECT_EQ(full_rows(0xCD), 2);         // ═
  EXPECT_EQ(vertical_strokes(0xB3), 1);  // │
  EXPECT_EQ(vertical_strokes(0xBA), 2);  // ║
}

TEST(Font8x8, LettersAreDistinct) {
  for (int a = 'A'; a <= 'Z'; ++a) {
    for (int b = a + 1; b <= 'Z'; ++b) {
      EXPECT_NE(std::memcmp(FONT_8X8[a], FONT_8X8[b], GLYPH_SIZE), 0) << char(a) << char(b);
    }
  }
}

}  // namespace
}  // namespace zux::preview
