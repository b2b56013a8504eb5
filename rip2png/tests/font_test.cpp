#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "rip2png/font8x14.h"
#include "rip2png/font8x8.h"

namespace zux::rip2png {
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

enum Edge { TOP, BOTTOM, LEFT, RIGHT, EDGES };
constexpr const char* EDGE_NAMES[EDGES] = {"top", "bottom", "left", "right"};

// The pixels along one edge of the cell, one bit each.
static int edge_pixels(uint8_t code, int edge) {
  int bits = 0;
  for (int i = 0; i < GLYPH_SIZE; ++i) {
    int row = edge == TOP ? 0 : edge == BOTTOM ? GLYPH_SIZE - 1 : i;
    int col = edge == LEFT ? 0 : edge == RIGHT ? GLYPH_SIZE - 1 : i;
    bits = bits << 1 | ((FONT_8X8[code][row] >> (GLYPH_SIZE - 1 - col)) & 1);
  }
  return bits;
}

// Where a line of the given kind leaves a cell at that edge: none, or as │ ║ ─ ═ do.
static int line_at_edge(int kind, int edge) {
  constexpr uint8_t UP_DOWN[] = {0, 0xB3, 0xBA};     // none, │, ║
  constexpr uint8_t LEFT_RIGHT[] = {0, 0xC4, 0xCD};  // none, ─, ═
  if (kind == 0) return 0;
  return edge_pixels(edge == TOP || edge == BOTTOM ? UP_DOWN[kind] : LEFT_RIGHT[kind], edge);
}

struct BoxCase {
  uint8_t code;
  int lines[EDGES];  // top, bottom, left, right: 0 none, 1 single, 2 double
};

// The box lines that mix single and double lines leave each edge where the plain single or
// double line does, so that they join the lines beside them.
TEST(Font8x8, MixedBoxLinesJoinSingleAndDoubleLines) {
  const BoxCase cases[] = {
      {0xB5, {1, 1, 2, 0}},  // ╡
      {0xB6, {2, 2, 1, 0}},  // ╢
      {0xB7, {0, 2, 1, 0}},  // ╖
      {0xB8, {0, 1, 2, 0}},  // ╕
      {0xBD, {2, 0, 1, 0}},  // ╜
      {0xBE, {1, 0, 2, 0}},  // ╛
      {0xC6, {1, 1, 0, 2}},  // ╞
      {0xC7, {2, 2, 0, 1}},  // ╟
      {0xCF, {1, 0, 2, 2}},  // ╧
      {0xD0, {2, 0, 1, 1}},  // ╨
      {0xD1, {0, 1, 2, 2}},  // ╤
      {0xD2, {0, 2, 1, 1}},  // ╥
      {0xD3, {2, 0, 0, 1}},  // ╙
      {0xD4, {1, 0, 0, 2}},  // ╘
      {0xD5, {0, 1, 0, 2}},  // ╒
      {0xD6, {0, 2, 0, 1}},  // ╓
      {0xD7, {2, 2, 1, 1}},  // ╫
      {0xD8, {1, 1, 2, 2}},  // ╪
  };
  for (const BoxCase& c : cases) {
    for (int edge = TOP; edge < EDGES; ++edge) {
      EXPECT_EQ(edge_pixels(c.code, edge), line_at_edge(c.lines[edge], edge))
          << "glyph 0x" << std::hex << int{c.code} << " at its " << EDGE_NAMES[edge] << " edge";
    }
  }
}

// The Greek letters and mathematical signs each have a glyph of their own.
TEST(Font8x8, GreekLettersAndSignsAreDrawnAndDistinct) {
  const uint8_t blank[GLYPH_SIZE] = {};
  for (int a = 0xE0; a <= 0xFE; ++a) {
    EXPECT_NE(std::memcmp(FONT_8X8[a], blank, GLYPH_SIZE), 0) << "glyph 0x" << std::hex << a;
    for (int b = a + 1; b <= 0xFE; ++b) {
      EXPECT_NE(std::memcmp(FONT_8X8[a], FONT_8X8[b], GLYPH_SIZE), 0)
          << "glyphs 0x" << std::hex << a << " and 0x" << b;
    }
  }
}

TEST(Font8x8, LettersAreDistinct) {
  for (int a = 'A'; a <= 'Z'; ++a) {
    for (int b = a + 1; b <= 'Z'; ++b) {
      EXPECT_NE(std::memcmp(FONT_8X8[a], FONT_8X8[b], GLYPH_SIZE), 0) << char(a) << char(b);
    }
  }
}

struct TallGlyphCase {
  uint8_t code;
  uint8_t rows[TALL_GLYPH_HEIGHT];
};

// The 8 by 14 font's blocks fill its whole height, halves split it at the seventh row, and
// the box lines run through it from edge to edge.
TEST(Font8x14, BlockAndLineGlyphsHaveTheirShapes) {
  const TallGlyphCase cases[] = {
      {0x00, {}},
      {0x20, {}},
      {0xFF, {}},
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDC, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0}},
      {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
      {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
      {0xC5, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0xFF, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
  };
  for (const TallGlyphCase& c : cases) {
    for (int row = 0; row < TALL_GLYPH_HEIGHT; ++row) {
      EXPECT_EQ(FONT_8X14[c.code][row], c.rows[row])
          << "glyph 0x" << std::hex << int{c.code} << " row " << row;
    }
  }
}

// The lit rows of a tall glyph, top to bottom.
static std::vector<uint8_t> lit_rows(uint8_t code) {
  std::vector<uint8_t> rows;
  for (uint8_t row : FONT_8X14[code]) {
    if (row != 0) rows.push_back(row);
  }
  return rows;
}

// The three codes at which the Nordic code page the font is made from has other letters (o
// and O with a stroke, the currency sign) hold CP437's: the cent sign, a c with a stroke out
// of its top and bottom; the yen sign, with two bars across its stem; the right guillemet,
// whose point, its middle row, lies right of its ends (a row lit further right is a smaller
// number).
TEST(Font8x14, HoldsCp437sGlyphsWhereTheNordicFontDiffers) {
  std::vector<uint8_t> cent = lit_rows(0x9B);
  ASSERT_GE(cent.size(), 2u);
  EXPECT_EQ(cent.front(), 0x18);
  EXPECT_EQ(cent.back(), 0x18);
  std::vector<uint8_t> yen = lit_rows(0x9D);
  EXPECT_EQ(std::count(yen.begin(), yen.end(), 0x7E), 2);
  EXPECT_EQ(yen.back(), 0x18);
  std::vector<uint8_t> guillemet = lit_rows(0xAF);
  ASSERT_EQ(guillemet.size() % 2, 1u);
  EXPECT_LT(guillemet[guillemet.size() / 2], guillemet.front()) << "the point is right of the top";
  EXPECT_LT(guillemet[guillemet.size() / 2], guillemet.back()) << "the point is right of the foot";
}

TEST(Font8x14, PrintableAsciiGlyphsAreDistinct) {
  for (int a = '!'; a <= '~'; ++a) {
    for (int b = a + 1; b <= '~'; ++b) {
      EXPECT_NE(std::memcmp(FONT_8X14[a], FONT_8X14[b], TALL_GLYPH_HEIGHT), 0)
          << char(a) << char(b);
    }
  }
}

}  // namespace
}  // namespace zux::rip2png
