#include "rip2png/render.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rip2png/font8x14.h"
#include "rip2png/font8x8.h"

namespace zux::rip2png {
namespace {

Renderer render(const std::string& rip, Start start = Start::CLEAN) {
  Renderer r = start_renderer(start);
  render_rip(r, rip);
  return r;
}

struct PixelCase {
  int x;
  int y;
  int colour;
};

void expect_pixels(const Renderer& r, const std::vector<PixelCase>& pixels, const char* what) {
  for (const PixelCase& p : pixels) {
    EXPECT_EQ(pixel_at(r.screen, p.x, p.y), p.colour) << what << " at " << p.x << "," << p.y;
  }
}

// Every pixel of the glyph's cell: lit ones in fg, the others in bg.
void expect_glyph(const Renderer& r, int x, int y, uint8_t code, int fg, int bg,
                  const std::string& what) {
  for (int row = 0; row < GLYPH_SIZE; ++row) {
    for (int col = 0; col < GLYPH_SIZE; ++col) {
      bool lit = FONT_8X8[code][row] & (0x80 >> col);
      ASSERT_EQ(pixel_at(r.screen, x + col, y + row), lit ? fg : bg)
          << what << ": glyph 0x" << std::hex << int{code} << " pixel " << std::dec << col << ","
          << row;
    }
  }
}

TEST(RenderBar, CornersAreInclusive) {
  // 0A = 10, 14 = 40.
  const std::vector<PixelCase> bar = {
      {10, 10, 14}, {40, 10, 14}, {10, 40, 14}, {40, 40, 14}, {25, 10, 14}, {10, 25, 14},
      {9, 10, 0},   {41, 10, 0},  {10, 9, 0},   {10, 41, 0},  {41, 41, 0},
  };
  expect_pixels(render("!|S010E|B0A0A1414"), bar, "corners in order");
  expect_pixels(render("!|S010E|B14140A0A"), bar, "corners swapped");
}

TEST(RenderBar, FillStyleAndClipping) {
  expect_pixels(render("!|S0103|B00000505|S0009|B01010404"), {{0, 0, 3}, {1, 1, 0}, {4, 4, 0}},
                "empty pattern fills black");
  expect_pixels(render("!|S0105|BHQ9AZZZZ"), {{639, 349, 5}, {638, 349, 5}, {0, 0, 0}},
                "bar past the screen edge clipped");
  expect_pixels(render("!|S0102|B00000101|E"), {{0, 0, 0}, {1, 1, 0}}, "erase view");
}

TEST(RenderText, LitPixelsOnlyInTheDrawingColour) {
  // A blue bar under the text shows that unlit pixels keep what was there.
  Renderer r = render("!|S0101|B00002020|c0E|@0A0BA|c0C|@0000\xDB");
  expect_glyph(r, 10, 11, 'A', 14, 1, "text at 10,11");
  expect_glyph(r, 0, 0, 0xDB, 12, 1, "full block");
}

TEST(RenderText, EscapedCharactersDrawAsThemselves) {
  const struct {
    const char* rip;
    uint8_t code;
  } cases[] = {
      {"!|c0F|@0000\\!", '!'},
      {"!|c0F|@0000\\|", '|'},
      {"!|c0F|@0000\\\\", '\\'},
  };
  for (const auto& c : cases) expect_glyph(render(c.rip), 0, 0, c.code, 15, 0, c.rip);
}

TEST(RenderText, GlyphsFollowEachOtherAndScale) {
  Renderer r = render("!|c0F|@0000AB|Y00000200|@0010C");
  expect_glyph(r, 0, 0, 'A', 15, 0, "first");
  expect_glyph(r, 8, 0, 'B', 15, 0, "second");
  // Size 2: every font pixel a 2 by 2 square.
  for (int row = 0; row < GLYPH_SIZE; ++row) {
    for (int col = 0; col < GLYPH_SIZE; ++col) {
      int colour = (FONT_8X8[uint8_t{'C'}][row] & (0x80 >> col)) ? 15 : 0;
      for (int d = 0; d < 4; ++d) {
        ASSERT_EQ(pixel_at(r.screen, 2 * col + d % 2, 36 + 2 * row + d / 2), colour);
      }
    }
  }
}

TEST(RenderTextWindow, PlainTextGoesToTheWindow) {
  // Window: columns 0-79, rows 36-42. The line end inside the |@ text ends the command; the
  // next line is plain text, grey on black, at the window's top-left cell.
  Renderer r = render("!|S0101|B0000HZ9R|w0010271610|c0F|@0000AB\r\nCD\r\nE");
  expect_glyph(r, 0, 0, 'A', 15, 1, "graphics text");
  expect_glyph(r, 0, 288, 'C', 7, 0, "first plain line");
  expect_glyph(r, 8, 288, 'D', 7, 0, "first plain line");
  expect_glyph(r, 0, 296, 'E', 7, 0, "second plain line");
  expect_pixels(r, {{0, 287, 1}, {16, 288, 1}}, "outside the written cells");
}

// A terminal's first screen sets text in 25 rows of 14 pixels; |* makes them 43 rows of 8.
// Two lines of full blocks light the first column from the top down to their last row.
TEST(RenderTextWindow, TheFirstScreenHasTallRowsUntilAReset) {
  auto lit_down_to = [](const Renderer& r) {
    int y = 0;
    while (y < SCREEN_HEIGHT && pixel_at(r.screen, 0, y) != 0) ++y;
    return y;
  };
  EXPECT_EQ(lit_down_to(render("\xDB\r\n\xDB\r\n")), 2 * 14);
  EXPECT_EQ(lit_down_to(render("!|*\r\n\xDB\r\n\xDB\r\n")), 2 * 8);
}

TEST(RenderTextWindow, WrapsOrClipsAtTheRightEdge) {
  // A window two cells wide and two high at the top-left, under a blue bar.
  Renderer wrapped = render("!|S0101|B0000HZ9R|w0000010110\r\nABC");
  expect_glyph(wrapped, 0, 0, 'A', 7, 0, "wrap");
  expect_glyph(wrapped, 8, 0, 'B', 7, 0, "wrap");
  expect_glyph(wrapped, 0, 8, 'C', 7, 0, "wrap");
  expect_pixels(wrapped, {{16, 0, 1}}, "right of the window");
  Renderer clipped = render("!|S0101|B0000HZ9R|w0000010100\r\nABC");
  expect_glyph(clipped, 8, 0, 'B', 7, 0, "clip");
  expect_pixels(clipped, {{16, 0, 1}, {0, 8, 1}}, "clip drops the third");
}

TEST(RenderTextWindow, ScrollsWithinTheWindow) {
  // One column, two rows at cell 1,1; the third line scrolls the first out.
  Renderer r = render("!|S0101|B0000HZ9R|w0101010210\r\nA\r\nB\r\nC");
  expect_glyph(r, 8, 8, 'B', 7, 0, "scrolled up");
  expect_glyph(r, 8, 16, 'C', 7, 0, "last line");
  expect_pixels(r, {{8, 7, 1}, {8, 24, 1}, {16, 8, 1}, {7, 8, 1}}, "around the window");
}

// The five text sizes of |w by their cells, and how many fit on the screen.
struct TextSizeCase {
  char size;  // as |w spells it
  int width;
  int height;
  int cols;
  int rows;
};

constexpr TextSizeCase TEXT_SIZE_CASES[] = {
    {'0', 8, 8, 80, 43},  {'1', 7, 8, 91, 43},   {'2', 8, 14, 80, 25},
    {'3', 7, 14, 91, 25}, {'4', 16, 14, 40, 25},
};

// Under a blue bar, a window of the whole screen in cells of the given size (corners past
// the screen clamp to its last whole cells), then `text`.
Renderer render_in_window(char size, const std::string& text) {
  std::string rip = "!|S0101|B0000HR9P|w0000ZZZZ1";
  rip += size;
  return render(rip + "\r\n" + text);
}

// A full block in every cell of the first line, and one more that wraps to the second, then
// a full block at the bottom row (|g past the window's corner stops at it): each lights its
// whole cell and no more, so the blue shows where the cells end.
TEST(RenderTextWindow, EachSizeSetsTextInItsCells) {
  for (const TextSizeCase& c : TEXT_SIZE_CASES) {
    SCOPED_TRACE(std::string("size ") + c.size);
    Renderer r = render_in_window(
        c.size, std::string(static_cast<std::size_t>(c.cols + 1), '\xDB') + "\r\n!|g00ZZ\r\n\xDB");
    EXPECT_TRUE(r.report.approximated.empty()) << summarize(r.report);
    int right = c.cols * c.width;  // the first pixel past the last column
    int bottom = c.rows * c.height;
    expect_pixels(r,
                  {{right - 1, 0, 7},
                   {0, c.height, 7},
                   {c.width - 1, 2 * c.height - 1, 7},
                   {c.width, c.height, 1},
                   {0, 2 * c.height, 1},
                   {0, bottom - 1, 7},
                   {c.width - 1, bottom - c.height, 7},
                   {c.width, bottom - 1, 1},
                   {0, bottom - c.height - 1, 1}},
                  "cells");
    if (right < SCREEN_WIDTH) expect_pixels(r, {{right, 0, 1}}, "past the last column");
    if (bottom < SCREEN_HEIGHT) expect_pixels(r, {{0, bottom, 1}}, "below the last row");
  }
}

// The pixel of a glyph at column x and row y of a cell of the given size: the 8 by 14 font in
// the 14-pixel rows, one font column to two pixels in the 16-pixel cells.
bool glyph_lit(const TextSizeCase& c, uint8_t code, int x, int y) {
  uint8_t bits = c.height == TALL_GLYPH_HEIGHT ? FONT_8X14[code][y] : FONT_8X8[code][y];
  return bits & (0x80 >> (c.width == 16 ? x / 2 : x));
}

// Each glyph is drawn in its cell, grey on black: a 7-pixel cell holds the glyph's first
// seven columns, so a full block stops there and the space beside it is black; the second
// line starts a cell's height down.
TEST(RenderTextWindow, EachSizeDrawsItsGlyphsInTheirCells) {
  const uint8_t first[] = {'H', 0xDB, ' ', 'W'};
  const uint8_t second[] = {'g', '@'};
  for (const TextSizeCase& c : TEXT_SIZE_CASES) {
    SCOPED_TRACE(std::string("size ") + c.size);
    Renderer r = render_in_window(c.size, "H\xDB W\r\ng@");
    for (int line = 0; line < 2; ++line) {
      int count = line == 0 ? 4 : 2;
      for (int i = 0; i < count; ++i) {
        uint8_t code = line == 0 ? first[i] : second[i];
        for (int y = 0; y < c.height; ++y) {
          for (int x = 0; x < c.width; ++x) {
            int colour = glyph_lit(c, code, x, y) ? 7 : 0;
            ASSERT_EQ(pixel_at(r.screen, i * c.width + x, line * c.height + y), colour)
                << "glyph " << code << " pixel " << x << "," << y;
          }
        }
      }
    }
    expect_pixels(r, {{4 * c.width, 0, 1}, {2 * c.width, c.height, 1}, {0, 2 * c.height, 1}},
                  "past the text");
  }
}

// The lit columns of the tall capital H, counted over its rows: in the wide size each of the
// font's columns is two pixels, and in the 7-pixel sizes the glyph keeps its left edge.
TEST(RenderTextWindow, WideAndNarrowGlyphsComeFromTheFont) {
  Renderer wide = render_in_window('4', "H");
  Renderer narrow = render_in_window('3', "H");
  for (int y = 0; y < TALL_GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < 8; ++x) {
      int colour = FONT_8X14[uint8_t{'H'}][y] & (0x80 >> x) ? 7 : 0;
      EXPECT_EQ(pixel_at(wide.screen, 2 * x, y), colour) << x << "," << y;
      EXPECT_EQ(pixel_at(wide.screen, 2 * x + 1, y), colour) << x << "," << y;
      if (x < 7) {
        EXPECT_EQ(pixel_at(narrow.screen, x, y), colour) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(pixel_at(narrow.screen, 7, 5), 1) << "the eighth column is the next cell's";
}

// A window that does not start at the screen's corner, in 16 by 14 cells: columns 1 to 3 and
// rows 2 to 3, so pixels 16 to 63 across and 28 to 55 down. |e and |> clear whole cells of the
// size; scrolling moves the text up a cell's height and clears the row it uncovers.
TEST(RenderTextWindow, ScrollsAndErasesInTheCellsOfItsSize) {
  const struct {
    const char* what;
    const char* rip;
    Rect black;
    std::vector<PixelCase> around;
  } cases[] = {
      {"|e",
       "!|S0101|B0000HR9P|w0102030314|e",
       {16, 28, 63, 55},
       {{15, 28, 1}, {64, 28, 1}, {16, 27, 1}, {16, 56, 1}}},
      {"|> from the second column",
       "!|S0101|B0000HR9P|w0102030314\r\nABC\r\n!|g0100|>",
       {32, 28, 63, 41},
       {{64, 28, 1}, {32, 42, 1}, {16 + 2 * 2, 28 + 5, 7}}},  // the A stays
      {"scrolled",
       "!|S0101|B0000HR9P|w0102030314\r\nA\r\nB\r\n",
       {16, 42, 63, 55},
       {{15, 42, 1}, {64, 42, 1}, {16, 56, 1}, {16, 27, 1}}},
  };
  for (const auto& c : cases) {
    Renderer r = render(c.rip);
    const Rect& b = c.black;
    for (int y = b.y0; y <= b.y1; ++y) {
      for (int x = b.x0; x <= b.x1; ++x) ASSERT_EQ(pixel_at(r.screen, x, y), 0) << c.what;
    }
    expect_pixels(r, c.around, c.what);
  }
  Renderer scrolled = render("!|S0101|B0000HR9P|w0102030314\r\nA\r\nB\r\nC");
  for (int y = 0; y < TALL_GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < 16; ++x) {
      int colour = FONT_8X14[uint8_t{'B'}][y] & (0x80 >> (x / 2)) ? 7 : 0;
      ASSERT_EQ(pixel_at(scrolled.screen, 16 + x, 28 + y), colour) << "B scrolled up";
    }
  }
}

// Sizes past the five are drawn in 8 by 8 cells and said to be drawn approximately.
TEST(RenderTextWindow, AnUnknownSizeIsDrawnInTheSmallestCells) {
  Renderer r = render("!|S0101|B0000HR9P|w0000ZZZZ15\r\n\xDB\xDB");
  EXPECT_EQ(r.report.approximated, (std::map<std::string, int>{{"|w", 1}}));
  expect_pixels(r, {{15, 7, 7}, {16, 0, 1}, {0, 8, 1}}, "two 8 by 8 cells");
}

TEST(RenderReport, TalliesWhatItCouldNotDraw) {
  Renderer r = render("!|1K|Q0000|1Z00|B12|c0G|c10|cA|S0C03|Y0B000100|#");
  EXPECT_EQ(r.report.commands, 10);
  EXPECT_EQ(r.report.unknown, (std::map<std::string, int>{{"|1Z", 1}}));
  EXPECT_EQ(r.report.bad_arguments,
            (std::map<std::string, int>{{"|B", 1}, {"|Q", 1}, {"|S", 1}, {"|Y", 1}, {"|c", 2}}));
  EXPECT_TRUE(r.report.approximated.empty());
  EXPECT_EQ(summarize(r.report),
            "10 commands; 1 unknown, skipped (|1Z x1); 6 with bad arguments, skipped (|B x1, "
            "|Q x1, |S x1, |Y x1, |c x2)");
  // A bad colour leaves the drawing colour as it was; a one-digit colour is a colour.
  EXPECT_EQ(r.state.pen.colour, 10);
}

// The names of unknown commands are printed on one line whatever bytes they hold: a line
// break or an escape in a name is shown by its code.
TEST(RenderReport, NamesUnknownCommandsOnOneLine) {
  Renderer r = render(
      "!|\r|1\x1B"
      "0000|9\x07|123456789Q|#");
  std::string summary = summarize(r.report);
  EXPECT_EQ(summary.find_first_of("\r\n\x07\x1B"), std::string::npos) << summary;
  EXPECT_EQ(r.report.unknown,
            (std::map<std::string, int>{{"|<0D>", 1}, {"|9<07>", 1}, {"|123456789Q", 1}}));
  EXPECT_TRUE(r.report.bad_arguments.empty()) << "the query |1<Esc> draws nothing";
}

TEST(HostileStart, IsNeitherBlackNorInTheDefaults) {
  Renderer hostile = start_renderer(Start::HOSTILE);
  std::set<uint8_t> colours(hostile.screen.pixels.begin(), hostile.screen.pixels.end());
  EXPECT_EQ(colours.count(0), 0u) << "a black pixel";
  EXPECT_EQ(colours.size(), 15u) << "not all the colours but black";
  // A bar and a text of a file that sets no colour or fill style: from the hostile start they
  // are drawn in two colours of their own, neither black nor what the clean start gives.
  const char* rip = "!|E|B00000707|@1000\xDB";
  Renderer clean = render(rip);
  Renderer drawn = render(rip, Start::HOSTILE);
  uint8_t bar = pixel_at(drawn.screen, 0, 0);
  uint8_t text = pixel_at(drawn.screen, 36, 0);  // the full block's top-left pixel
  EXPECT_NE(bar, 0);
  EXPECT_NE(bar, pixel_at(clean.screen, 0, 0));
  EXPECT_NE(text, 0);
  EXPECT_NE(text, pixel_at(clean.screen, 36, 0));
  EXPECT_NE(text, bar);
}

TEST(HostileStart, ChangesOnlyWhatAFileLeavesAsItFindsIt) {
  const struct {
    const char* what;
    const char* rip;
    bool same;
  } cases[] = {
      {"erases and sets all it uses",
       "!|E|w0010271610|Y00000100|S0104|B00000A0A|c0E|@0000A\r\n\x1b[0mB", true},
      {"no erase", "!|w0010271610|Y00000100|S0104|B00000A0A|c0E|@0000A", false},
      {"a bar without a fill style", "!|E|B00000A0A", false},
      {"text without a colour", "!|E|Y00000100|@0000A", false},
      {"text without a font size", "!|E|c0E|@0000A", false},
      {"plain text without a text window", "!|E\r\nA", false},
      {"plain text without its colours", "!|E|w0010271610\r\nA", false},
  };
  for (const auto& c : cases) {
    bool same = render(c.rip).screen.pixels == render(c.rip, Start::HOSTILE).screen.pixels;
    EXPECT_EQ(same, c.same) << c.what;
  }
}

}  // namespace
}  // namespace zux::rip2png
