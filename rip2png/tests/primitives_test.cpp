// The drawing primitives, each checked by what its picture must show: pixels that must and
// must not be lit, symmetry, closed outlines and bounded fills. The RIP files are written
// here by hand from the protocol document.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rip2png/render.h"

namespace zux::rip2png {
namespace {

// A MegaNum of two digits.
std::string m(int value) {
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {digits[value / 36], digits[value % 36]};
}

Renderer render(const std::string& rip) {
  Renderer r = start_renderer(Start::CLEAN);
  render_rip(r, rip);
  return r;
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels that are not black.
Pixels lit(const Renderer& r) {
  Pixels pixels;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (pixel_at(r.screen, x, y) != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

bool is_lit(const Renderer& r, int x, int y) {
  return pixel_at(r.screen, x, y) != 0;
}

std::string line(int x0, int y0, int x1, int y1) {
  return "|L" + m(x0) + m(y0) + m(x1) + m(y1);
}

TEST(Primitives, LinesRunOnePixelAStepBetweenTheirEnds) {
  const struct {
    int x0, y0, x1, y1;
  } cases[] = {{10, 10, 200, 10}, {10, 10, 10, 200}, {10, 10, 200, 200}, {0, 108, 216, 0},
               {300, 40, 20, 90}, {50, 300, 60, 20}, {7, 7, 7, 7}};
  for (const auto& c : cases) {
    std::string what = std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " +
                       std::to_string(c.x1) + "," + std::to_string(c.y1);
    Pixels pixels = lit(render("!|c0F" + line(c.x0, c.y0, c.x1, c.y1)));
    EXPECT_TRUE(pixels.count({c.x0, c.y0}) && pixels.count({c.x1, c.y1})) << what << ": ends";
    int dx = std::abs(c.x1 - c.x0);
    int dy = std::abs(c.y1 - c.y0);
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(std::max(dx, dy) + 1)) << what;
    std::set<int> steps;
    for (auto [x, y] : pixels) {
      EXPECT_TRUE(x >= std::min(c.x0, c.x1) && x <= std::max(c.x0, c.x1) &&
                  y >= std::min(c.y0, c.y1) && y <= std::max(c.y0, c.y1))
          << what << ": " << x << "," << y << " off the line";
      steps.insert(dx >= dy ? x : y);
    }
    EXPECT_EQ(steps.size(), pixels.size()) << what << ": two pixels on one step";
    EXPECT_EQ(lit(render("!|c0F" + line(c.x1, c.y1, c.x0, c.y0))), pixels) << what << " reversed";
  }
}

// The first 16 pixels of a line from x = 0 to the right, as the document draws each style:
// 1 where a pixel is lit. A user's pattern runs from its lowest bit, as SyncTERM draws it.
TEST(Primitives, LineStylesRepeatTheirSixteenPixels) {
  const struct {
    const char* style;
    const char* pixels;
  } cases[] = {
      {"00000001", "1111111111111111"}, {"01000001", "0011001100110011"},
      {"02000001", "0001111000111111"}, {"03000001", "0001111100011111"},
      {"04007301", "1111111100000000"},  // 0x00FF
      {"041EDC01", "0000000011111111"},  // 0xFF00
  };
  for (const auto& c : cases) {
    Renderer r = render(std::string("!|c0F|=") + c.style + line(0, 5, 100, 5));
    for (int x = 0; x <= 100; ++x) {
      ASSERT_EQ(is_lit(r, x, 5), c.pixels[x % 16] == '1') << "style " << c.style << " x " << x;
    }
  }
}

TEST(Primitives, ThickLinesAreThreePixelsAcross) {
  Renderer flat = render("!|c0F|=00000003" + line(20, 50, 120, 50));
  Renderer steep = render("!|c0F|=00000003" + line(50, 20, 50, 120));
  for (int t = 20; t <= 120; ++t) {
    for (int side = -2; side <= 2; ++side) {
      bool inside = std::abs(side) <= 1;
      ASSERT_EQ(is_lit(flat, t, 50 + side), inside) << "flat at " << t << " side " << side;
      ASSERT_EQ(is_lit(steep, 50 + side, t), inside) << "steep at " << t << " side " << side;
    }
  }
}

TEST(Primitives, RectanglesAreFourSidesAndBarsTheirInside) {
  Renderer outline = render("!|c0F|R" + m(10) + m(20) + m(50) + m(40));
  Renderer bar = render("!|S010F|B" + m(50) + m(40) + m(10) + m(20));
  for (int y = 15; y <= 45; ++y) {
    for (int x = 5; x <= 55; ++x) {
      bool inside = x >= 10 && x <= 50 && y >= 20 && y <= 40;
      bool side = inside && (x == 10 || x == 50 || y == 20 || y == 40);
      ASSERT_EQ(is_lit(outline, x, y), side) << "rectangle at " << x << "," << y;
      ASSERT_EQ(is_lit(bar, x, y), inside) << "bar at " << x << "," << y;
    }
  }
}

// Each fill pattern repeats every 8 pixels on the screen's own grid, and lights as many of
// each 8 by 8 pixels as the document's picture of it.
TEST(Primitives, FillPatternsTileTheScreensGrid) {
  const int LIT_OF_64[] = {0, 64, 32, 8, 24, 32, 32, 28, 16, 32, 4, 8};
  for (int pattern = 0; pattern < 12; ++pattern) {
    Renderer r = render("!|S" + m(pattern) + "0E|B" + m(3) + m(5) + m(100) + m(90));
    int count = 0;
    for (int y = 8; y < 16; ++y) {
      for (int x = 8; x < 16; ++x) count += is_lit(r, x, y);
    }
    EXPECT_EQ(count, LIT_OF_64[pattern]) << "pattern " << pattern;
    for (int y = 5; y + 8 <= 90; ++y) {
      for (int x = 3; x + 8 <= 100; ++x) {
        ASSERT_EQ(pixel_at(r.screen, x, y), pixel_at(r.screen, x + 8, y)) << pattern;
        ASSERT_EQ(pixel_at(r.screen, x, y), pixel_at(r.screen, x, y + 8)) << pattern;
      }
    }
  }
  // The light slashes: one pixel a row, rising to the right.
  Renderer slashes = render("!|S030E|B0000" + m(63) + m(63));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(is_lit(slashes, x, y), (x + y) % 8 == 7);
  }
  // A user pattern: its first row is the top, the top bit the left.
  Renderer user = render("!|s" + m(0x80) + "00000000000000" + "0E|B0000" + m(15) + m(15));
  EXPECT_EQ(lit(user), (Pixels{{0, 0}, {8, 0}, {0, 8}, {8, 8}}));
}

// The pixels of an ellipse drawn with `command`, and its centre and radii.
struct EllipseCase {
  std::string command;
  int cx, cy, rx, ry;
};

TEST(Primitives, CirclesAndOvalsAreSymmetricAndClosed) {
  const EllipseCase cases[] = {
      {"|C" + m(100) + m(100) + m(20), 100, 100, 20, 15},  // 20 pixels across: 15.5 high
      {"|C" + m(300) + m(170) + m(100), 300, 170, 100, 77},
      {"|O" + m(200) + m(100) + m(0) + m(360) + m(60) + m(25), 200, 100, 60, 25},
      {"|V" + m(200) + m(100) + m(0) + m(360) + m(5) + m(80), 200, 100, 5, 80},
  };
  for (const EllipseCase& c : cases) {
    Pixels pixels = lit(render("!|c0F" + c.command));
    for (auto [x, y] : pixels) {
      ASSERT_TRUE(pixels.count({2 * c.cx - x, y}) && pixels.count({x, 2 * c.cy - y}))
          << c.command << ": " << x << "," << y << " has no mirror";
    }
    auto [left, right] = std::minmax_element(pixels.begin(), pixels.end());
    EXPECT_EQ(left->first, c.cx - c.rx) << c.command;
    EXPECT_EQ(right->first, c.cx + c.rx) << c.command;
    EXPECT_TRUE(pixels.count({c.cx, c.cy - c.ry}) && !pixels.count({c.cx, c.cy - c.ry - 1}))
        << c.command << ": the top";
    // Closed: a fill from the centre stays inside.
    Renderer filled = render("!|c0F" + c.command + "|S010C|F" + m(c.cx) + m(c.cy) + "0F");
    EXPECT_EQ(pixel_at(filled.screen, c.cx, c.cy), 12) << c.command;
    EXPECT_EQ(pixel_at(filled.screen, 0, 0), 0) << c.command << ": the fill ran out";
  }
}

// Arcs run counterclockwise from 3 o'clock: each lies in the quarters it spans.
TEST(Primitives, ArcsLieBetweenTheirAngles) {
  const int cx = 200;
  const int cy = 150;
  const struct {
    int start, end;
    bool right, up, left, down;  // which sides of the centre it reaches
  } cases[] = {
      {0, 90, true, true, false, false},    {90, 180, false, true, true, false},
      {180, 270, false, false, true, true}, {270, 360, true, false, false, true},
      {315, 45, true, true, false, true},   {0, 360, true, true, true, true},
  };
  for (const auto& c : cases) {
    for (const char* command : {"|A", "|V"}) {
      std::string rip = std::string("!|c0F") + command + m(cx) + m(cy) + m(c.start) + m(c.end) +
                        m(60) + (command[1] == 'V' ? m(40) : "");
      Pixels pixels = lit(render(rip));
      ASSERT_FALSE(pixels.empty()) << rip;
      bool right = false, up = false, left = false, down = false;
      for (auto [x, y] : pixels) {
        right |= x > cx + 1;
        left |= x < cx - 1;
        up |= y < cy - 1;
        down |= y > cy + 1;
      }
      EXPECT_EQ(right, c.right) << rip;
      EXPECT_EQ(up, c.up) << rip;
      EXPECT_EQ(left, c.left) << rip;
      EXPECT_EQ(down, c.down) << rip;
    }
  }
  EXPECT_TRUE(lit(render("!|c0F|A" + m(cx) + m(cy) + m(40) + m(40) + m(60))).empty())
      << "equal angles draw nothing";
}

TEST(Primitives, FilledOvalsAndPiesFillInsideTheirOutline) {
  Renderer oval = render("!|c0F|S0104|o" + m(200) + m(100) + m(80) + m(40));
  EXPECT_EQ(pixel_at(oval.screen, 200, 100), 4) << "the inside in the fill colour";
  EXPECT_EQ(pixel_at(oval.screen, 280, 100), 15) << "the outline in the drawing colour";
  EXPECT_EQ(pixel_at(oval.screen, 200, 60), 15);
  EXPECT_EQ(pixel_at(oval.screen, 281, 100), 0);
  EXPECT_EQ(pixel_at(oval.screen, 270, 70), 0) << "outside, by the corner of its box";

  for (const char* command : {"|I", "|i"}) {
    std::string rip = std::string("!|c0F|S0104") + command + m(200) + m(100) + m(0) + m(90) +
                      m(60) + (command[1] == 'i' ? m(40) : "");
    Renderer pie = render(rip);
    EXPECT_EQ(pixel_at(pie.screen, 215, 90), 4) << rip << ": inside the quarter";
    EXPECT_EQ(pixel_at(pie.screen, 185, 110), 0) << rip << ": the opposite quarter";
    EXPECT_EQ(pixel_at(pie.screen, 185, 90), 0) << rip << ": the next quarter";
    for (int t = 0; t <= 20; ++t) {
      EXPECT_EQ(pixel_at(pie.screen, 200 + t, 100), 15) << rip << ": the side along 0 degrees";
    }
  }
}

std::string points(const std::vector<std::pair<int, int>>& corners) {
  std::string args = m(static_cast<int>(corners.size()));
  for (auto [x, y] : corners) args += m(x) + m(y);
  return args;
}

TEST(Primitives, PolygonsCloseAndFillByTheEvenOddRule) {
  std::vector<std::pair<int, int>> square = {{10, 20}, {50, 20}, {50, 40}, {10, 40}};
  EXPECT_EQ(lit(render("!|c0F|P" + points(square))),
            lit(render("!|c0F|R" + m(10) + m(20) + m(50) + m(40))))
      << "a polygon of four corners is the rectangle";
  Renderer open = render("!|c0F|l" + points(square));
  EXPECT_FALSE(is_lit(open, 10, 30)) << "a polyline does not close";
  EXPECT_TRUE(is_lit(open, 50, 30));

  Renderer filled = render("!|c0F|S0104|p" + points(square));
  EXPECT_EQ(pixel_at(filled.screen, 30, 30), 4);
  EXPECT_EQ(pixel_at(filled.screen, 10, 30), 15);
  EXPECT_EQ(pixel_at(filled.screen, 30, 41), 0);

  // A five-pointed star drawn in one stroke: its middle is inside twice, so not filled.
  std::vector<std::pair<int, int>> star = {
      {200, 50}, {260, 230}, {110, 120}, {290, 120}, {140, 230}};
  Renderer pentagram = render("!|c0F|S0104|p" + points(star));
  EXPECT_EQ(pixel_at(pentagram.screen, 200, 150), 0) << "the middle";
  EXPECT_EQ(pixel_at(pentagram.screen, 200, 80), 4) << "a point";
  EXPECT_EQ(pixel_at(pentagram.screen, 152, 215), 4) << "another point";
}

TEST(Primitives, BeziersRunFromTheFirstPointToTheLastWithinTheirControlPoints) {
  const int v[8] = {10, 10, 100, 200, 200, 0, 300, 150};
  std::string rip = "!|c0F|Z";
  for (int value : v) rip += m(value);
  Pixels pixels = lit(render(rip + m(30)));
  EXPECT_TRUE(pixels.count({10, 10}) && pixels.count({300, 150}));
  for (auto [x, y] : pixels) {
    ASSERT_TRUE(x >= 10 && x <= 300 && y >= 0 && y <= 200) << x << "," << y;
  }
  // Control points on a line give the line, give or take the pixel that the cut of the
  // floating point sums takes.
  Pixels straight = lit(
      render("!|c0F|Z" + m(0) + m(50) + m(100) + m(50) + m(200) + m(50) + m(300) + m(50) + m(7)));
  std::set<int> columns;
  for (auto [x, y] : straight) {
    EXPECT_TRUE(y == 50 || y == 49) << x << "," << y;
    columns.insert(x);
  }
  EXPECT_EQ(columns.size(), 301u);
}

TEST(Primitives, FloodFillsStopAtTheirBorderColour) {
  std::string box = "!|c0F|R" + m(10) + m(10) + m(90) + m(90);
  Renderer inside = render(box + "|S0104|F" + m(50) + m(50) + "0F");
  EXPECT_EQ(pixel_at(inside.screen, 11, 11), 4);
  EXPECT_EQ(pixel_at(inside.screen, 89, 89), 4);
  EXPECT_EQ(pixel_at(inside.screen, 10, 50), 15) << "the border stays";
  EXPECT_EQ(pixel_at(inside.screen, 95, 50), 0) << "outside stays";

  Renderer outside = render(box + "|S0104|F" + m(200) + m(200) + "0F");
  EXPECT_EQ(pixel_at(outside.screen, 0, 0), 4) << "an open area fills to the screen's edges";
  EXPECT_EQ(pixel_at(outside.screen, 639, 349), 4);
  EXPECT_EQ(pixel_at(outside.screen, 50, 50), 0) << "but not into the box";

  Renderer on_border = render(box + "|S0104|F" + m(10) + m(50) + "0F");
  EXPECT_EQ(lit(on_border), lit(render(box))) << "a seed on the border fills nothing";

  // A pattern that puts back the colour it fills over: the fill still ends.
  Renderer hatch = render(box + "|S0800|F" + m(50) + m(50) + "0F");
  EXPECT_EQ(pixel_at(hatch.screen, 95, 50), 0);
}

TEST(Primitives, TheViewportMovesAndClipsTheDrawing) {
  std::string port = "!|v" + m(100) + m(50) + m(199) + m(149);
  Renderer r = render(port + "|S0104|B0000ZZZZ|c0F|X0000");
  EXPECT_EQ(pixel_at(r.screen, 100, 50), 15) << "0,0 is the viewport's corner";
  EXPECT_EQ(pixel_at(r.screen, 199, 149), 4) << "the bar fills the viewport";
  EXPECT_EQ(pixel_at(r.screen, 200, 149), 0) << "and stops at its edge";
  EXPECT_EQ(pixel_at(r.screen, 99, 50), 0);
  Renderer erased = render("!|S0104|B0000ZZZZ" + port.substr(1) + "|E");
  EXPECT_EQ(pixel_at(erased.screen, 150, 100), 0) << "|E clears the viewport";
  EXPECT_EQ(pixel_at(erased.screen, 50, 100), 4) << "and nothing else";
}

TEST(Primitives, XorDrawsAndTheSameDrawingAgainErases) {
  std::string scene = "!|S0105|B" + m(0) + m(0) + m(100) + m(100);
  std::string shapes = "|c0E" + line(0, 0, 150, 60) + "|R" + m(20) + m(20) + m(80) + m(70) + "|C" +
                       m(50) + m(50) + m(30) + "|@" + m(5) + m(5) + "XOR";
  Renderer once = render(scene + "|W01" + shapes);
  EXPECT_EQ(pixel_at(once.screen, 20, 30), 5 ^ 14) << "over the bar";
  EXPECT_EQ(pixel_at(once.screen, 150, 60), 14) << "over black";
  EXPECT_EQ(render(scene + "|W01" + shapes + shapes).screen.pixels, render(scene).screen.pixels);
}

TEST(Primitives, ThePaletteChangesTheColourOfWhatIsDrawn) {
  Renderer r = render("!|S0101|B00000A0A|a011K|a0F04");
  EXPECT_EQ(pixel_at(r.screen, 5, 5), 1) << "the pixel keeps its slot";
  EXPECT_EQ(r.screen.colours[1], 0x555555u) << "EGA colour 56, dark grey";
  EXPECT_EQ(r.screen.colours[15], 0xAA0000u) << "EGA colour 4, red";
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += m(63 - i);
  Renderer all = render("!|Q" + sixteen);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(all.screen.colours[i], ega64_colour(63 - i)) << i;
  EXPECT_EQ(ega64_colour(63), 0xFFFFFFu);
  EXPECT_EQ(ega64_colour(20), 0xAA5500u) << "brown";
  EXPECT_EQ(render("!|a011K|*").screen.colours, Screen{}.colours) << "|* restores it";
}

TEST(Primitives, TextAdvancesAndTurnsUpwards) {
  Renderer across = render("!|c0F|@" + m(10) + m(10) + "AB|TC");
  Renderer whole = render("!|c0F|@" + m(10) + m(10) + "ABC");
  EXPECT_EQ(across.screen.pixels, whole.screen.pixels) << "|T goes on where |@ ended";
  // Upwards, each pixel of a glyph turns a quarter left: its top row becomes its left
  // column, and the text ends at the given point.
  Renderer flat = render("!|c0F|@" + m(100) + m(100) + "R");
  Renderer up = render("!|c0F|Y00010100|@" + m(200) + m(100) + "R");
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      ASSERT_EQ(is_lit(flat, 100 + col, 100 + row), is_lit(up, 192 + row, 108 - col))
          << col << "," << row;
    }
  }
  Renderer big = render("!|c0F|Y00000300|@" + m(0) + m(0) + "\xDB");
  EXPECT_EQ(lit(big).size(), 24u * 24u) << "size 3: a full block 24 pixels square";
}

// The stroke fonts: each draws its text between the top and a base line below it (a script's
// swash may reach a little left), five halves as large at size 8 as at size 4, and upwards
// as the same strokes turned a quarter left.
TEST(Primitives, StrokeFontsScaleAndTurn) {
  for (int font = 1; font <= 10; ++font) {
    std::string style = "!|c0F|Y" + m(font) + "00";
    Pixels normal = lit(render(style + "0400|@" + m(100) + m(100) + "Hi"));
    Pixels large = lit(render(style + "0800|@" + m(100) + m(100) + "Hi"));
    ASSERT_FALSE(normal.empty()) << "font " << font;
    auto width = [](const Pixels& p) {
      auto [low, high] = std::minmax_element(p.begin(), p.end());
      return high->first - low->first;
    };
    EXPECT_NEAR(width(large), 2.5 * width(normal), 3) << "font " << font << ": size 8 is 5/2";
    for (auto [x, y] : normal) {
      ASSERT_TRUE(x >= 95 && y >= 100 && y < 170) << "font " << font << ": " << x << "," << y;
    }
    Pixels up = lit(render(style + "0400|Y" + m(font) + "0104" + "00|@" + m(300) + m(100) + "Hi"));
    EXPECT_NEAR(static_cast<double>(up.size()), static_cast<double>(normal.size()),
                normal.size() / 10.0)
        << "font " << font << ": upwards, the same strokes";
  }
  EXPECT_TRUE(render("!|Y0B000400").report.bad_arguments.count("|Y")) << "no font 11";
}

// A |1B style: no fixed size, the label in the middle, `flags`, a bevel of 3, white label on
// a blue shadow, white and dark grey edges on a light grey surface, yellow underline.
std::string button_style(int flags, int orient = 2) {
  std::string four = m(flags / 36 / 36) + m(flags % 1296);
  return "|1B0000" + m(orient) + four + "03" + "0F" + "01" + "0F" + "08" + "07" + "00" + "00" +
         "0E" + "07" + "000000";
}

TEST(Primitives, ButtonsDrawTheirSurfaceEffectsLabelAndField) {
  // A plain mouse button with a bevel, from 100,100 to (not including) 200,140.
  std::string rip = "!" + button_style(256 + 512 + 1024 + 2048) + "|1U" + m(100) + m(100) + m(200) +
                    m(140) + m('K') + "00<>OK<>yes^M";
  Renderer r = render(rip);
  EXPECT_EQ(pixel_at(r.screen, 101, 101), 7) << "the surface";
  EXPECT_EQ(pixel_at(r.screen, 199, 139), 7) << "its last pixel";
  EXPECT_EQ(pixel_at(r.screen, 150, 98), 15) << "the bevel above is bright";
  EXPECT_EQ(pixel_at(r.screen, 98, 120), 15) << "and to the left";
  EXPECT_EQ(pixel_at(r.screen, 150, 141), 8) << "below it is dark";
  EXPECT_EQ(pixel_at(r.screen, 201, 120), 8) << "and to the right";
  EXPECT_EQ(pixel_at(r.screen, 203, 120), 0) << "three pixels of bevel, no more";
  // The label "OK", 16 by 8 pixels, in the middle: 142 to 157 across, 116 to 123 down.
  int left = 640, right = -1, top = 350, bottom = -1;
  for (int y = 100; y < 140; ++y) {
    for (int x = 100; x < 200; ++x) {
      if (pixel_at(r.screen, x, y) != 15) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_TRUE(left >= 142 && right <= 157 && top >= 116 && bottom <= 123)
      << left << "," << top << "-" << right << "," << bottom;
  EXPECT_EQ(pixel_at(r.screen, 150, 126), 14) << "the hotkey K underlined";
  ASSERT_EQ(r.fields.size(), 1u);
  EXPECT_EQ(list_fields(r.fields), "97,97-202,142 yes^M\tsends \"yes\" then Enter\n")
      << "the field takes the bevel in";
  EXPECT_TRUE(r.report.bad_arguments.empty() && r.report.unknown.empty());

  Renderer recessed =
      render("!" + button_style(256 + 16) + "|1U" + m(100) + m(100) + m(200) + m(140) + "0000<><>");
  EXPECT_EQ(pixel_at(recessed.screen, 99, 120), 0) << "a black ring round the button";
  EXPECT_EQ(pixel_at(recessed.screen, 98, 120), 8) << "in a dark edge on the left";
  EXPECT_EQ(pixel_at(recessed.screen, 201, 120), 15) << "and a bright one on the right";
  EXPECT_TRUE(recessed.fields.empty()) << "not a mouse button";

  for (int orient : {0, 1, 3, 4}) {
    Renderer beside = render("!" + button_style(256, orient) + "|1U" + m(300) + m(150) + m(340) +
                             m(170) + "0000<>A<>");
    int inside = 0;
    for (int y = 150; y < 170; ++y) {
      for (int x = 300; x < 340; ++x) inside += pixel_at(beside.screen, x, y) == 15;
    }
    EXPECT_EQ(inside, 0) << "orient " << orient << ": the label is outside the button";
    EXPECT_GT(lit(beside).size(), 40u * 20u) << "orient " << orient << ": and drawn";
  }
}

// A text block: lines one under the other, a justified line spread to both edges, and a
// line that would stand below the region dropped.
TEST(Primitives, TextBlocksSetLinesInTheirRegion) {
  std::string region = "!|c0F|1T" + m(10) + m(10) + m(190) + m(40) + "00";
  Renderer r = render(region + "|1t0\xDB|1t1\xDB words \xDB|1t0\xDB|1t0\xDB|1E");
  EXPECT_TRUE(is_lit(r, 10, 10) && is_lit(r, 10, 21) && is_lit(r, 10, 32))
      << "each line eleven pixels under the last";
  EXPECT_FALSE(is_lit(r, 10, 43)) << "the fourth line falls below the region";
  EXPECT_TRUE(is_lit(r, 190, 21) && !is_lit(r, 191, 21)) << "justified to the right edge";
  EXPECT_FALSE(is_lit(r, 190, 10)) << "not justified";
  EXPECT_TRUE(r.report.unknown.empty() && r.report.bad_arguments.empty());
}

TEST(Primitives, TheClipboardPastesWhatItCopied) {
  std::string scene = "!|c0F|C" + m(30) + m(30) + m(20) + "|S0904|B" + m(0) + m(60) + m(50) + m(80);
  Renderer r =
      render(scene + "|1C" + m(0) + m(0) + m(60) + m(90) + "0|1P" + m(300) + m(100) + "000");
  for (int y = 0; y <= 90; ++y) {
    for (int x = 0; x <= 60; ++x) {
      ASSERT_EQ(pixel_at(r.screen, x, y), pixel_at(r.screen, 300 + x, 100 + y)) << x << "," << y;
    }
  }
}

// |1G copies whole screen rows, in columns of whole bytes, whatever the viewport says.
TEST(Primitives, ScreenRowsCopyUpOrDownInColumnsOfEight) {
  std::string bar = "!|S010C|B" + m(0) + m(10) + m(100) + m(20);
  auto copy = [&](int x0, int x1, int dest) {
    return bar + "|v" + m(200) + m(200) + m(300) + m(300) + "|1G" + m(x0) + m(10) + m(x1) + m(20) +
           "00" + m(dest);
  };
  Renderer r = render(copy(14, 38, 100));
  for (int x : {7, 8, 39, 40}) {
    EXPECT_EQ(is_lit(r, x, 100) && is_lit(r, x, 110), x >= 8 && x < 40) << x;
  }
  EXPECT_FALSE(is_lit(r, 20, 99) || is_lit(r, 20, 111)) << "eleven rows, from row 100";
  EXPECT_TRUE(is_lit(r, 20, 15)) << "the rows copied stay where they were";
  Renderer overlapping = render(copy(0, 639, 15));
  EXPECT_TRUE(is_lit(overlapping, 50, 25) && !is_lit(overlapping, 50, 26));
  EXPECT_EQ(pixel_at(overlapping.screen, 150, 20), 0) << "past the bar, black was copied";
  for (const std::string& ignored : {copy(0, 639, 10), copy(0, 639, 340)}) {
    Renderer same = render(ignored);
    EXPECT_EQ(same.screen.pixels, render(bar).screen.pixels) << ignored;
  }
}

TEST(Primitives, CommandsBeginAfterSohAnywhereAndContinueOverLines) {
  EXPECT_EQ(render("text\x01|c0F" + line(0, 0, 9, 0)).screen.pixels,
            render("text\r\n!|c0F" + line(0, 0, 9, 0)).screen.pixels);
  EXPECT_EQ(render("!|c0F|L0000\\\r\n0900").screen.pixels,
            render("!|c0F" + line(0, 0, 9, 0)).screen.pixels);
}

double seconds_to_render(const std::string& rip) {
  auto start = std::chrono::steady_clock::now();
  render(rip);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole screen drawn this many times: the work a hostile file may cost at the most.
constexpr int SCREENS_OF_WORK = 5000;

// Hostile files: each costs less than filling the whole screen SCREENS_OF_WORK times in
// patterns, timed in the same run, so that the bound holds on a slow or busy machine and under
// the sanitizers alike, while a drawing that grows with the numbers of the file (a bevel of
// 1295 rings on each of 400 buttons took seconds) still fails.
TEST(Primitives, HostileFilesStayBounded) {
  std::string screens = "!|c0F";
  for (int i = 0; i < SCREENS_OF_WORK; ++i)
    screens += "|S" + m(2 + i % 10) + m(i % 15 + 1) + "|B0000HI9Q";
  double budget = seconds_to_render(screens);
  std::string many_points = "!|c0F|S0104|p" + m(1295);
  for (int i = 0; i < 1295; ++i) many_points += m(i * 7 % 640) + m(i * 13 % 350);
  std::string long_text = "!|c0F|Y00000A00|@0000" + std::string(100000, 'W');
  std::string floods = "!|c0F";
  for (int pattern = 0; pattern < 12; ++pattern)
    floods += "|S" + m(pattern) + "0E|F0000" + m(pattern + 1 == 12 ? 15 : pattern + 1);
  std::string big_text = "!|c0F|Y0000ZZ00|@0000" + std::string(1000, 'A') + "|Y0001ZZ00|@0000" +
                         std::string(1000, 'A');
  std::string buttons = "!|1B0000020E00ZZ0F000F0807000000000000";  // plain, bevel ZZ
  for (int i = 0; i < 400; ++i) buttons += "|1U" + m(i) + m(i) + m(600) + m(300) + "0000<>B<>";
  std::string stroked = "!|c0F|Y01000A00|@0000" + std::string(100000, 'W') + "|Y01010A00|@0000" +
                        std::string(100000, 'W');
  std::string copies = "!";
  for (int i = 0; i < 1000; ++i) copies += "|1G0000HS9L00" + m(i % 2);
  std::string pies = "!|S0104";  // slices of the whole screen, one of them across 0 degrees
  for (int i = 0; i < 500; ++i)
    pies += "|I" + m(320) + m(175) + m(10) + m(350) + m(700) + "|i" + m(320) + m(175) + m(300) +
            m(60) + m(700) + m(400);
  for (const std::string& rip :
       {many_points, long_text, floods, big_text, stroked, buttons, copies, pies}) {
    EXPECT_LT(seconds_to_render(rip), budget) << rip.substr(0, 30);
    EXPECT_TRUE(render(rip).report.bad_arguments.empty()) << rip.substr(0, 30);
  }
}

}  // namespace
}  // namespace zux::rip2png
