#include "rip2png/picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zux::rip2png {
namespace {

// The picture rows, first and last, that show colour 9; -1, -1 when none does.
std::pair<int, int> rows_of_colour_9(const Picture& picture, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < picture.height; ++y) {
    if (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] != 9) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

TEST(Picture, ScaleMakesEveryPixelASquare) {
  Screen screen;
  fill_rect(screen, {10, 20, 10, 20}, 9);
  for (int scale : {1, 3, MAX_SCALE}) {
    Picture picture = make_picture(screen, scale, false);
    EXPECT_EQ(picture.width, SCREEN_WIDTH * scale);
    EXPECT_EQ(picture.height, SCREEN_HEIGHT * scale);
    EXPECT_EQ(rows_of_colour_9(picture, 10 * scale), std::make_pair(20 * scale, 21 * scale - 1));
    EXPECT_EQ(rows_of_colour_9(picture, 11 * scale - 1),
              std::make_pair(20 * scale, 21 * scale - 1));
    EXPECT_EQ(rows_of_colour_9(picture, 10 * scale - 1), std::make_pair(-1, -1));
    EXPECT_EQ(rows_of_colour_9(picture, 11 * scale), std::make_pair(-1, -1));
  }
}

// Screen rows y0..y1 in colour 9, and the rows of the stretched picture that show them.
struct AspectCase {
  int y0, y1;
  int scale;
  int first, last;
};

TEST(Picture, AspectStretches350RowsTo480) {
  const AspectCase cases[] = {
      {0, 0, 1, 0, 0},          // the top row keeps one picture row
      {1, 1, 1, 1, 2},          // the next one gets two
      {0, 174, 1, 0, 239},      // the top half of the screen is the top half of the picture
      {175, 349, 1, 240, 479},  // and the bottom half the bottom half
      {349, 349, 1, 479, 479},  // the last row is the last picture row
      {0, 174, 2, 0, 479},      // scaled as well: 1280 by 960
      {0, 349, 3, 0, 1439},
  };
  for (const AspectCase& c : cases) {
    Screen screen;
    fill_rect(screen, {0, c.y0, 0, c.y1}, 9);
    Picture picture = make_picture(screen, c.scale, true);
    EXPECT_EQ(picture.width, SCREEN_WIDTH * c.scale);
    EXPECT_EQ(picture.height, ASPECT_HEIGHT * c.scale);
    EXPECT_EQ(rows_of_colour_9(picture, 0), std::make_pair(c.first, c.last))
        << "screen rows " << c.y0 << "-" << c.y1 << ", scale " << c.scale;
  }
}

TEST(Picture, AspectGivesEveryScreenRowOneOrTwoRowsInOrder) {
  int previous = -1;
  int repeats = 0;
  for (int y = 0; y < ASPECT_HEIGHT; ++y) {
    int row = screen_row(y, ASPECT_HEIGHT);
    if (row == previous) {
      ++repeats;
      EXPECT_LT(repeats, 2) << "screen row " << row << " shown three times";
    } else {
      EXPECT_EQ(row, previous + 1) << "screen row " << previous + 1 << " left out";
      repeats = 0;
    }
    previous = row;
  }
  EXPECT_EQ(previous, SCREEN_HEIGHT - 1);
}

// Blue, bright blue, brown and white: each index its palette colour, red first, and in RGBA an
// opaque alpha after it.
TEST(Picture, ColourBytesGiveEachIndexItsPaletteColour) {
  const std::vector<uint8_t> indices = {1, 9, 6, 15};
  EXPECT_EQ(colour_bytes(indices, PixelFormat::RGB),
            (std::vector<uint8_t>{0x00, 0x00, 0xAA, 0x55, 0x55, 0xFF, 0xAA, 0x55, 0x00, 0xFF, 0xFF,
                                  0xFF}));
  EXPECT_EQ(colour_bytes(indices, PixelFormat::RGBA),
            (std::vector<uint8_t>{0x00, 0x00, 0xAA, 0xFF, 0x55, 0x55, 0xFF, 0xFF, 0xAA, 0x55, 0x00,
                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace zux::rip2png
