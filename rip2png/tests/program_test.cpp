#include "program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rgb_image.h"
#include "screen.h"

namespace zux::preview {
namespace {

using namespace std::string_literals;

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
  std::string in = write_rip("unwritable.RIP", "!|S0109|B00000A0A|#\r\n");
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

bool exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// One run on a RIP file holding `bytes`: its status, all it says on standard error (after
// "rip2png: ", and before the usage line for status 2) and whether a picture is written. IN and
// OUT stand for the two file names in `args` and in `message`.
struct InputCase {
  std::vector<std::string> args;
  std::string bytes;
  std::string message;
  int status;
  bool picture;
};

std::string with_names(std::string text, const std::string& in, const std::string& out) {
  for (auto [name, path] : {std::pair{"IN", in}, std::pair{"OUT", out}}) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, std::string_view(name).size(), path);
      at += path.size();
    }
  }
  return text;
}

TEST(Rip2png, SaysWhatIsWrongWithItsInput) {
  const std::string range = "--scale takes a whole number from 1 to 8\n";
  const std::string not_rip = ", not a RIP file\n";
  const std::vector<InputCase> cases = {
      {{"IN", "OUT"}, "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "IN: a PNG image" + not_rip, 1, false},
      {{"IN", "OUT"}, "GIF89a\x01\0\x01\0"s, "IN: a GIF image" + not_rip, 1, false},
      {{"IN", "OUT"}, "\xFF\xD8\xFF\xE0\0\x10JFIF"s, "IN: a JPEG image" + not_rip, 1, false},
      {{"IN", "OUT"}, "PK\x03\x04\x14\0"s, "IN: a ZIP archive" + not_rip, 1, false},
      {{"IN", "OUT"}, "\x1F\x8B\x08\0"s, "IN: a gzip file" + not_rip, 1, false},
      {{"IN", "OUT"}, "%PDF-1.4\n", "IN: a PDF document" + not_rip, 1, false},
      {{"IN", "OUT"}, "MZ\x90\0\x03"s, "IN: a Windows program" + not_rip, 1, false},
      {{"IN", "OUT"}, "\177ELF\x02\x01\x01", "IN: an ELF program" + not_rip, 1, false},
      {{"IN", "OUT"},
       "\x1B[0;1;34mHello\x1B[5;10H!\r\n\x1B[0m",
       "IN: an ANSI file, not a RIP file: no RIP command in it (ansiflat --rip converts it)\n",
       1,
       false},
      {{"IN", "OUT"},
       "Hello\r\nno commands!\r\n",
       "IN: not a RIP file: no RIP command in it\n",
       1,
       false},
      {{"IN", "OUT"},
       "! no bar on this line\r\n",
       "IN: not a RIP file: no RIP command in it\n",
       1,
       false},
      {{"IN", "OUT"}, "", "IN: empty: no RIP command to draw\n", 1, false},
      {{"IN", "OUT"},
       "!|S0109|B00000A0A|S0106|B0B0",
       "IN: 4 commands; 1 with bad arguments, skipped (|B x1)\n"
       "rip2png: IN: warning: no closing |#, the file may be cut short\n",
       0,
       true},
      {{"IN", "OUT"}, "!|S0109|B00000A0A|#|#|#", "IN: 5 commands\n", 0, true},
      {{"--scale", "0", "IN", "OUT"}, "!|#", range, 2, false},
      {{"--scale=12", "IN", "OUT"}, "!|#", range, 2, false},
      {{"--scale", "two", "IN", "OUT"}, "!|#", range, 2, false},
      {{"IN", "OUT", "--scale"}, "!|#", "--scale needs a whole number from 1 to 8\n", 2, false},
  };
  std::string in = temp_path("input.RIP"), out = temp_path("input.png");
  for (const InputCase& c : cases) {
    std::FILE* f = std::fopen(in.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    std::remove(out.c_str());
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(with_names(arg, in, out));
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    testing::internal::CaptureStderr();
    int status = run_args(argv);
    std::string said = testing::internal::GetCapturedStderr();
    std::string expected = "rip2png: " + with_names(c.message, in, out);
    if (c.status == 2)
      expected += "usage: rip2png [--scale N] [--aspect] [--hostile] IN.RIP OUT.png\n";
    EXPECT_EQ(status, c.status) << said;
    EXPECT_EQ(said, expected);
    EXPECT_EQ(exists(out), c.picture) << said;
    if (c.picture) {
      EXPECT_EQ(rgb_at(load(out), 5, 5), 0x5555FFu) << "the bar is not drawn";
    }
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
