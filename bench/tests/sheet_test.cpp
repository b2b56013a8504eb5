/*
 * Checks how agreeing pixels are counted when the pictures differ in size and when the counted
 * area is smaller than a picture.
 */
#include "bench/sheet.h"

#include <gtest/gtest.h>

namespace zux::bench {
namespace {

using rip2png::make_image;
using rip2png::RgbImage;
using rip2png::set_rgb;

TEST(PngSheet, CountsAgreeingPixelsWithBlackBeyondAPicture) {
  RgbImage small = make_image(2, 2, 0);
  RgbImage large = make_image(4, 4, 0);
  EXPECT_EQ(rip2png::count_agreeing(small, large, 4, 4), 16);
  set_rgb(large, 3, 3, 0xFFFFFF);
  set_rgb(large, 0, 0, 0x0000AA);
  EXPECT_EQ(rip2png::count_agreeing(small, large, 4, 4), 14);
  // The 3 by 3 area leaves out (3, 3), so only (0, 0) differs: 9 - 1 = 8.
  EXPECT_EQ(rip2png::count_agreeing(small, large, 3, 3), 8);
}

}  // namespace
}  // namespace zux::bench
