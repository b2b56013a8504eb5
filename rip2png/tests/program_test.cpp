#include "program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rgb_image.h"
#include "screen.h"

namespace zux::preview {
namespace {

std::string temp_path(const char* name) {
  return (testing::TempDir() + "rip2png_") + name;
}

int run(const std::string& in, const std::string& out) {
  const char* argv[] = {"rip2png", in.c_str(), out.c_str()};
  return run_rip2png(3, argv);
}

TEST(Rip2png, WritesTheScreenInTheEgaPalette) {
  std::string in = temp_path("bar.RIP"), out = temp_path("bar.png");
  std::FILE* f = std::fopen(in.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("!|S0109|B00000A0A|S0106|B0B0B0C0C|#\r\n", f);
  std::fclose(f);
  ASSERT_EQ(run(in, out), 0);
  RgbImage image;
  std::string error;
  ASSERT_TRUE(load_png(out.c_str(), image, error)) << error;
  EXPECT_EQ(image.width, SCREEN_WIDTH);
  EXPECT_EQ(image.height, SCREEN_HEIGHT);
  EXPECT_EQ(rgb_at(image, 10, 10), 0x5555FFu);
  EXPECT_EQ(rgb_at(image, 12, 12), 0xAA5500u);
  EXPECT_EQ(rgb_at(image, 13, 13), 0x000000u);
}

TEST(Rip2png, FailsOnFilesItCannotUse) {
  EXPECT_EQ(run(temp_path("missing.RIP"), temp_path("missing.png")), 1);
  EXPECT_EQ(run(testing::TempDir(), temp_path("dir.png")), 1);
  std::string in = temp_path("empty.RIP");
  std::fclose(std::fopen(in.c_str(), "wb"));
  EXPECT_EQ(run(in, "/nonexistent-dir/out.png"), 1);
  const char* argv[] = {"rip2png", in.c_str()};
  EXPECT_EQ(run_rip2png(2, argv), 2);
}

TEST(PngSheet, CountsAgreeingPixelsWithBlackBeyondAPicture) {
  RgbImage small = make_image(2, 2, 0);
  RgbImage large = make_image(4, 4, 0);
  EXPECT_EQ(count_agreeing(small, large, 4, 4), 16);
  set_rgb(large, 3, 3, 0xFFFFFF);
  set_rgb(large, 0, 0, 0x0000AA);
  EXPECT_EQ(count_agreeing(small, large, 4, 4), 14);
  EXPECT_EQ(count_agreeing(small, large, 3, 3), 8);
}

}  // namespace
}  // namespace zux::preview
