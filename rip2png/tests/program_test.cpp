#include "rip2png/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rip2png/rgb_image.h"
#include "rip2png/screen.h"

namespace zux::preview {
namespace {

std::string temp_path(const char* name) {
  return (testing::TempDir() + "rip2png_") + name;
}

int run(const std::string& in, const std::string& out) {
  const char* argv[] = {"rip2png", in.c_str(), out.c_str()};
  return run_rip2png(3, argv);
}

int run_args(std::vector<const char*> args) {
  args.insert(args.begin(), "rip2png");
  return run_rip2png(static_cast<int>(args.size()), args.data());
}

std::string write_rip(const char* name, const char* text) {
  std::string path = temp_path(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fputs(text, f);
    std::fclose(f);
  }
  return path;
}

RgbImage load(const std::string& path) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(load_png(path.c_str(), image, error)) << error;
  return image;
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

TEST(Rip2png, NeverWritesOverItsInput) {
  const char* text = "!|S0109|B00000A0A|#\r\n";
  std::string in = write_rip("self.RIP", text);
  std::string dot_path = testing::TempDir() + "./rip2png_self.RIP";
  EXPECT_EQ(run(in, in), 1);
  EXPECT_EQ(run(in, dot_path), 1);
  std::FILE* f = std::fopen(in.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char kept[64] = {};
  std::size_t n = std::fread(kept, 1, sizeof kept, f);
  std::fclose(f);
  EXPECT_EQ(std::string(kept, n), text);
}

// A light blue pixel at (10, 10) on black, and a brown bar over the top half of the screen at
// column 20.
constexpr const char* MARKS = "!|S0109|B0A0A0A0A|S0106|B0K000K4U|#\r\n";

TEST(Rip2png, ScaleAndAspectSizeThePicture) {
  std::string in = write_rip("marks.RIP", MARKS), out = temp_path("marks.png");
  ASSERT_EQ(run_args({"--scale", "2", in.c_str(), out.c_str()}), 0);
  RgbImage image = load(out);
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 700);
  EXPECT_EQ(rgb_at(image, 21, 21), 0x5555FFu);
  EXPECT_EQ(rgb_at(image, 22, 21), 0x000000u);

  ASSERT_EQ(run_args({in.c_str(), out.c_str(), "--aspect"}), 0);
  image = load(out);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(rgb_at(image, 20, 239), 0xAA5500u);
  EXPECT_EQ(rgb_at(image, 20, 240), 0x000000u);

  ASSERT_EQ(run_args({"--scale=3", "--aspect", in.c_str(), out.c_str()}), 0);
  image = load(out);
  EXPECT_EQ(image.width, 1920);
  EXPECT_EQ(image.height, 1440);
  EXPECT_EQ(rgb_at(image, 62, 719), 0xAA5500u);
  EXPECT_EQ(rgb_at(image, 62, 720), 0x000000u);
}

TEST(Rip2png, HostileDrawsOnAScreenThatIsNotClean) {
  std::string in = write_rip("hostile.RIP", MARKS), out = temp_path("hostile.png");
  ASSERT_EQ(run_args({"--hostile", in.c_str(), out.c_str()}), 0);
  RgbImage image = load(out);
  EXPECT_EQ(rgb_at(image, 10, 10), 0x5555FFu);
  EXPECT_EQ(rgb_at(image, 20, 100), 0xAA5500u);
  EXPECT_NE(rgb_at(image, 11, 11), 0x000000u) << "what the file leaves alone is black";
  EXPECT_NE(rgb_at(image, 300, 300), 0x000000u) << "what the file leaves alone is black";
}

TEST(Rip2png, RefusesAWrongCommandLine) {
  std::string in = write_rip("usage.RIP", MARKS), out = temp_path("usage.png");
  const std::vector<std::vector<const char*>> wrong = {
      {"--scale", "0", in.c_str(), out.c_str()},
      {"--scale", "9", in.c_str(), out.c_str()},
      {"--scale", "2x", in.c_str(), out.c_str()},
      {"--scale=", in.c_str(), out.c_str()},
      {in.c_str(), out.c_str(), "--scale"},
      {"--aspect=1", in.c_str(), out.c_str()},
      {"--hostile=1", in.c_str(), out.c_str()},  // an option without a value
      {"--bogus", in.c_str(), out.c_str()},
      {in.c_str(), out.c_str(), out.c_str()},
      {},
  };
  for (const auto& args : wrong) {
    std::remove(out.c_str());
    EXPECT_EQ(run_args(args), 2) << (args.empty() ? "no arguments" : args[0]);
    EXPECT_EQ(std::fopen(out.c_str(), "rb"), nullptr) << "a PNG was written";
  }
}

TEST(Rip2png, ArgumentsAfterTheDoubleDashAreFiles) {
  std::string out = temp_path("dash.png");
  EXPECT_EQ(run_args({"--", "--aspect", out.c_str()}), 1);  // no file named --aspect
}

TEST(Rip2png, HelpAndVersionGoToStandardOutput) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(run_args({"--version"}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("rip2png ") + ZUX_VERSION + "\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run_args({"--help"}), 0);
  std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(help.rfind("usage: rip2png [--scale N] [--aspect] [--hostile] IN.RIP OUT.png\n", 0), 0u)
      << help;
  EXPECT_NE(help.find("--aspect "), std::string::npos);
  EXPECT_NE(help.find("--hostile "), std::string::npos);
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
