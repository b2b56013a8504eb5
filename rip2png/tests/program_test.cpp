#include "rip2png/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/read_file.h"
#include "rip2png/png_file.h"
#include "rip2png/screen.h"
#include "tests/printed.h"

namespace zux::rip2png {
namespace {

using namespace std::string_literals;

std::string temp_path(const char* name) {
  return (testing::TempDir() + "rip2png_") + name;
}

// The names in <> stand for paths, in arguments and in messages: <in> the RIP file, <out> the
// picture, <in-dotted> the RIP file by another name, <missing> a file that is not there,
// <dir> a folder and <nowhere> a picture in a folder that is not there.
std::string with_paths(std::string text) {
  const std::pair<std::string, std::string> paths[] = {
      {"<in>", temp_path("input.RIP")},
      {"<out>", temp_path("input.png")},
      {"<in-dotted>", testing::TempDir() + "./rip2png_input.RIP"},
      {"<missing>", temp_path("missing.RIP")},
      {"<dir>", testing::TempDir()},
      {"<nowhere>", "/nonexistent-dir/out.png"},
  };
  for (const auto& [name, path] : paths) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), path);
      at += path.size();
    }
  }
  return text;
}

// Writes a file of the test's own; returns its path.
std::string write_rip(const char* name, std::string_view bytes) {
  std::string path = temp_path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

bool exists(const std::string& path) {
  return std::ifstream(path).is_open();
}

// Runs the program on the arguments, their names in <> turned into paths.
int run(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"rip2png"};
  for (const std::string& arg : args) words.push_back(with_paths(arg));
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  return run_rip2png(static_cast<int>(argv.size()), argv.data());
}

RgbImage load(const std::string& path) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(load_png(path.c_str(), image, error)) << error;
  return image;
}

TEST(Rip2png, WritesTheScreenInTheEgaPalette) {
  std::string in = write_rip("bar.RIP", "!|S0109|B00000A0A|S0106|B0B0B0C0C|#\r\n");
  std::string out = temp_path("bar.png");
  ASSERT_EQ(run({in, out}), 0);
  RgbImage image = load(out);
  EXPECT_EQ(image.width, SCREEN_WIDTH);
  EXPECT_EQ(image.height, SCREEN_HEIGHT);
  EXPECT_EQ(rgb_at(image, 10, 10), 0x5555FFu);
  EXPECT_EQ(rgb_at(image, 12, 12), 0xAA5500u);
  EXPECT_EQ(rgb_at(image, 13, 13), 0x000000u);
}

// A light blue pixel at (10, 10) on black, and a brown bar over the top half of the screen at
// column 20.
constexpr const char* MARKS = "!|S0109|B0A0A0A0A|S0106|B0K000K4U|#\r\n";

struct Pixel {
  int x;
  int y;
  uint32_t rgb;
};

// The picture of MARKS for each way of sizing it, and where the marks end in it: the edge of
// the blue pixel grown by the scale, or the last row of the bar stretched to 480.
struct SizeCase {
  std::vector<std::string> args;
  int width;
  int height;
  std::vector<Pixel> pixels;
};

TEST(Rip2png, ScaleAndAspectSizeThePicture) {
  const SizeCase cases[] = {
      {{"--scale", "2", "<in>", "<out>"}, 1280, 700, {{21, 21, 0x5555FF}, {22, 21, 0x000000}}},
      {{"<in>", "<out>", "--aspect"}, 640, 480, {{20, 239, 0xAA5500}, {20, 240, 0x000000}}},
      {{"--scale=3", "--aspect", "<in>", "<out>"},
       1920,
       1440,
       {{62, 719, 0xAA5500}, {62, 720, 0x000000}}},
  };
  write_rip("input.RIP", MARKS);
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ASSERT_EQ(run(c.args), 0);
    RgbImage image = load(with_paths("<out>"));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    for (const Pixel& p : c.pixels) EXPECT_EQ(rgb_at(image, p.x, p.y), p.rgb) << p.x << "," << p.y;
  }
}

TEST(Rip2png, HostileDrawsOnAScreenThatIsNotClean) {
  std::string in = write_rip("hostile.RIP", MARKS), out = temp_path("hostile.png");
  ASSERT_EQ(run({"--hostile", in, out}), 0);
  RgbImage image = load(out);
  EXPECT_EQ(rgb_at(image, 10, 10), 0x5555FFu);
  EXPECT_EQ(rgb_at(image, 20, 100), 0xAA5500u);
  EXPECT_NE(rgb_at(image, 11, 11), 0x000000u) << "what the file leaves alone is black";
  EXPECT_NE(rgb_at(image, 300, 300), 0x000000u) << "what the file leaves alone is black";
}

// One run on a RIP file holding `bytes`: its status, all it says on standard error (after
// "rip2png: ", and before the usage line for status 2) and whether a picture is written.
struct InputCase {
  std::vector<std::string> args;
  std::string bytes;
  std::string message;
  int status;
  bool picture;
};

const std::string USAGE_LINE =
    "usage: rip2png [--scale N] [--aspect] [--hostile] [--outline] [--fields] IN.RIP [OUT.png]\n"
    "       rip2png [OPTIONS] -d DIR IN.RIP...\n";
const std::string RANGE = "--scale takes a whole number from 1 to 8\n";
const std::string NOT_RIP = ", not a RIP file\n";
const std::string TWO_FILES = "needs IN.RIP and OUT.png\n";

const std::vector<InputCase> INPUT_CASES = {
    // What the RIP file holds: another format, named by base/formats.h (whose own test tries
    // every format), ANSI art, text, or RIP commands.
    {{"<in>", "<out>"}, "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "<in>: a PNG image" + NOT_RIP, 1, false},
    {{"<in>", "<out>"},
     "\x1B[0;1;34mHello\x1B[5;10H!\r\n\x1B[0m",
     "<in>: an ANSI file, not a RIP file: no RIP command in it (ansiflat --rip converts it)\n",
     1,
     false},
    {{"<in>", "<out>"},
     "Hello\r\nno commands!\r\n",
     "<in>: not a RIP file: no RIP command in it\n",
     1,
     false},
    {{"<in>", "<out>"},
     "! no bar on this line\r\n",
     "<in>: not a RIP file: no RIP command in it\n",
     1,
     false},
    {{"<in>", "<out>"}, "", "<in>: empty: no RIP command to draw\n", 1, false},
    {{"<in>", "<out>"},
     "!|S0109|B00000A0A|S0106|B0B0",
     "<in>: 4 commands; 1 with bad arguments, skipped (|B x1)\n"
     "rip2png: <in>: warning: no closing |#, the file may be cut short\n",
     0,
     true},
    {{"<in>", "<out>"}, "!|S0109|B00000A0A|#|#|#", "<in>: 5 commands\n", 0, true},
    // Files that cannot be read or written, and a picture that would replace the RIP file.
    {{"<missing>", "<out>"}, "!|#", "cannot read <missing>: No such file or directory\n", 1, false},
    {{"<dir>", "<out>"}, "!|#", "cannot read <dir>: Is a directory\n", 1, false},
    {{"<in>", "<nowhere>"},
     "!|S0109|B00000A0A|#\r\n",
     "<in>: 3 commands\nrip2png: cannot write <nowhere>: No such file or directory\n",
     1,
     false},
    {{"<in>", "<in>"},
     "!|S0109|B00000A0A|#\r\n",
     "<in>: the picture would replace the RIP file\n",
     1,
     false},
    {{"<in>", "<in-dotted>"},
     "!|S0109|B00000A0A|#\r\n",
     "<in-dotted>: the picture would replace the RIP file\n",
     1,
     false},
    // The command line.
    {{"--scale", "0", "<in>", "<out>"}, "!|#", RANGE, 2, false},
    {{"--scale", "9", "<in>", "<out>"}, "!|#", RANGE, 2, false},
    {{"--scale=12", "<in>", "<out>"}, "!|#", RANGE, 2, false},
    {{"--scale", "two", "<in>", "<out>"}, "!|#", RANGE, 2, false},
    {{"--scale", "2x", "<in>", "<out>"}, "!|#", RANGE, 2, false},
    {{"--scale=", "<in>", "<out>"}, "!|#", RANGE, 2, false},
    {{"<in>", "<out>", "--scale"}, "!|#", "--scale needs a whole number from 1 to 8\n", 2, false},
    {{"--aspect=1", "<in>", "<out>"}, "!|#", "--aspect takes no value\n", 2, false},
    {{"--hostile=1", "<in>", "<out>"}, "!|#", "--hostile takes no value\n", 2, false},
    {{"--bogus", "<in>", "<out>"}, "!|#", "unknown option --bogus\n", 2, false},
    {{"<in>", "<out>", "<out>"}, "!|#", TWO_FILES, 2, false},
    {{"<in>"}, "!|#", TWO_FILES, 2, false},
    {{}, "!|#", TWO_FILES, 2, false},
};

TEST(Rip2png, SaysWhatIsWrongAndLeavesTheRipFileAlone) {
  std::string out = with_paths("<out>");
  for (const InputCase& c : INPUT_CASES) {
    std::string in = write_rip("input.RIP", c.bytes);
    std::remove(out.c_str());
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0] + " " + c.message);
    int status = 0;
    std::string said = printed_by(STDERR_FILENO, [&] { status = run(c.args); });
    EXPECT_EQ(status, c.status) << said;
    EXPECT_EQ(said, "rip2png: " + with_paths(c.message) + (c.status == 2 ? USAGE_LINE : ""));
    EXPECT_EQ(exists(out), c.picture) << said;
    if (c.picture) {
      EXPECT_EQ(rgb_at(load(out), 5, 5), 0x5555FFu) << "the bar is not drawn";
    }
    EXPECT_EQ(bench::read_file(in), c.bytes) << "the RIP file changed";
  }
}

TEST(Rip2png, ArgumentsAfterTheDoubleDashAreFiles) {
  std::string out = temp_path("dash.png");
  EXPECT_EQ(run({"--", "--aspect", out}), 1);  // no file named --aspect
}

TEST(Rip2png, HelpAndVersionGoToStandardOutput) {
  int status = -1;
  EXPECT_EQ(printed_by(STDOUT_FILENO, [&] { status = run({"--version"}); }),
            std::string("rip2png ") + ZUX_VERSION + "\n");
  EXPECT_EQ(status, 0);
  std::string help = printed_by(STDOUT_FILENO, [&] { status = run({"--help"}); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(help.rfind(USAGE_LINE, 0), 0u) << help;
  EXPECT_NE(help.find("--aspect "), std::string::npos);
  EXPECT_NE(help.find("--hostile "), std::string::npos);
}

}  // namespace
}  // namespace zux::rip2png

namespace zux::rip2png {
namespace {

// -d draws each file into the folder as NAME.png, goes on past a file it cannot draw, and
// refuses a second input of a name already drawn.
TEST(Rip2png, DrawsManyFilesIntoAFolder) {
  std::string dir = testing::TempDir() + "rip2png_folder";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/sub");
  std::string blue = write_rip("BLUE.RIP", "!|S0109|B00000A0A|#\r\n");
  std::string green = write_rip("GREEN.RIP", "!|S010A|B00000A0A|#\r\n");
  std::ofstream(dir + "/sub/rip2png_BLUE.RIP") << "!|#\r\n";
  std::string missing = temp_path("missing.RIP");
  EXPECT_EQ(run({"-d", dir, blue, missing, green, dir + "/sub/rip2png_BLUE.RIP"}), 1);
  EXPECT_EQ(rgb_at(load(dir + "/rip2png_BLUE.png"), 5, 5), 0x5555FFu);
  EXPECT_EQ(rgb_at(load(dir + "/rip2png_GREEN.png"), 5, 5), 0x55FF55u)
      << "drawn after the missing one";
  EXPECT_EQ(rgb_at(load(dir + "/rip2png_BLUE.png"), 5, 5), 0x5555FFu)
      << "not replaced by the one in sub";
  EXPECT_EQ(run({"-d", dir, blue}), 0);
  EXPECT_EQ(run({"-d", dir + "/none", blue}), 1) << "a folder that is not there";
  EXPECT_EQ(run({"-d", dir}), 2) << "no input";
}

}  // namespace
}  // namespace zux::rip2png

namespace zux::rip2png {
namespace {

// --fonts names the fonts it found no file for, and draws the file all the same.
TEST(Rip2png, FontsFolderNamesTheFilesItLacks) {
  std::string dir = testing::TempDir() + "rip2png_fonts";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/trip.chr") << "not a font";
  std::string in = write_rip("fonts.RIP", "!|c0F|Y01000400|@0000Hi|#\r\n");
  std::string out = temp_path("fonts.png");
  std::string said = printed_by(2, [&] { EXPECT_EQ(run({"--fonts", dir, in, out}), 0); });
  EXPECT_NE(said.find("no LITT.CHR, SANS.CHR"), std::string::npos) << said;
  EXPECT_NE(said.find("TRIP.CHR: not a Borland font file (.CHR)"), std::string::npos) << said;
  EXPECT_NE(said.find("drawn with the Hershey fonts"), std::string::npos) << said;
  EXPECT_TRUE(exists(out));
}

}  // namespace
}  // namespace zux::rip2png
