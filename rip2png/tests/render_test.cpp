#include "rip2png/render.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
      {"erases and sets all it uses", "!|E|w0010271610|Y00000100|S0104|B00000A0A|c0E|@0000A\r\nB",
       true},
      {"no erase", "!|w0010271610|Y00000100|S0104|B00000A0A|c0E|@0000A", false},
      {"a bar without a fill style", "!|E|B00000A0A", false},
      {"text without a colour", "!|E|Y00000100|@0000A", false},
      {"text without a font size", "!|E|c0E|@0000A", false},
      {"plain text without a text window", "!|E\r\nA", false},
  };
  for (const auto& c : cases) {
    bool same = render(c.rip).screen.pixels == render(c.rip, Start::HOSTILE).screen.pixels;
    EXPECT_EQ(same, c.same) << c.what;
  }
}

}  // namespace
}  // namespace zux::rip2png
