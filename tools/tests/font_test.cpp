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

// Line-drawing glyphs join their neighbours: the single horizontal line runs the full width
// on one row, the single vertical line is lit on every row.
TEST(Font8x8, LineGlyphsReachTheCellEdges) {
  int full_rows = 0;
  for (uint8_t row : FONT_8X8[0xC4]) full_rows += row == 0xFF;
  EXPECT_EQ(full_rows, 1);
  for (uint8_t row : FONT_8X8[0xB3]) EXPECT_NE(row, 0);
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
