// Mouse fields as rip2png reads them, from files written by hand: the listing, the outlines
// on the picture, and the bars of all sixteen colours that the fields are drawn over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "rip2png/png_file.h"
#include "rip2png/program.h"
#include "rip2png/render.h"
#include "rip2png/rgb_image.h"
#include "rip2png/screen.h"
#include "tests/printed.h"

namespace zux::rip2png {
namespace {

// Two fields: "M" in the top-left part of the screen, and one at the bottom-right corner whose
// text holds escaped "|" and "\" and the control code ^M; then one cut short.
const std::string HAND_WRITTEN =
    "!|S0104|B00003030|1M000A0B1C1D1000000M\r\n"
    "!|1M00HQ9AHQ9P0000000\\|\\\\^M|1M00ZZ\r\n"
    "!|#|#|#\r\n";

std::string path_of(const char* name) {
  return testing::TempDir() + "rip2png_fields_" + name;
}

int run(std::vector<std::string> args) {
  std::vector<const char*> argv = {"rip2png"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return run_rip2png(static_cast<int>(argv.size()), argv.data());
}

TEST(MouseFields, AreListedWithTheirCornersAndText) {
  Renderer r = start_renderer(Start::CLEAN);
  render_rip(r, HAND_WRITTEN);
  EXPECT_EQ(list_fields(r.fields),
            "10,11-48,49 M\tsends \"M\"\n638,334-638,349 |\\^M\tsends \"|\\\" then Enter\n");
  ASSERT_EQ(r.fields.size(), 2u);
  EXPECT_TRUE(r.fields[0].invert);
  EXPECT_FALSE(r.fields[1].invert);
  EXPECT_EQ(r.report.bad_arguments["|1M"], 1) << "the field cut short";
  EXPECT_TRUE(r.report.unknown.empty());
}

// What a click sends, in the words a sysop reads: control keys by name, typed keys quoted.
TEST(MouseFields, SayWhatAClickSendsInWords) {
  struct Case {
    const char* text;
    const char* words;
  };
  for (Case c : {Case{"M", "\"M\""},
                 {"^[", "Esc"},
                 {"^M", "Enter"},
                 {"^I", "Tab"},
                 {"^H", "Backspace"},
                 {"^X", "Ctrl-X"},
                 {" ", "Space"},
                 {"play^M", "\"play\" then Enter"},
                 {"/w^M", "\"/w\" then Enter"},
                 {"", "nothing"}}) {
    EXPECT_EQ(field_sends(c.text), c.words) << c.text;
  }
}

TEST(MouseFields, ListingNeedsNoPictureAndOutlinesShowWhereClicksGo) {
  std::string in = path_of("in.RIP");
  std::ofstream(in, std::ios::binary) << HAND_WRITTEN;
  int status = -1;
  std::string listed = printed_by(STDOUT_FILENO, [&] { status = run({"--fields", in}); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(listed,
            "10,11-48,49 M\tsends \"M\"\n638,334-638,349 |\\^M\tsends \"|\\\" then Enter\n");

  std::string out = path_of("out.png");
  ASSERT_EQ(run({"--outline", in, out}), 0);
  RgbImage picture;
  std::string error;
  ASSERT_TRUE(load_png(out.c_str(), picture, error)) << error;
  auto colour_at = [&](int x, int y) {
    const uint8_t* p = &picture.rgb[static_cast<std::size_t>((y * picture.width + x) * 3)];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  };
  const uint32_t yellow = EGA_PALETTE[14];
  for (auto [x, y] : {std::pair{10, 11}, {48, 11}, {10, 49}, {48, 49}, {30, 11}, {638, 340}}) {
    EXPECT_EQ(colour_at(x, y), yellow) << x << "," << y;
  }
  EXPECT_EQ(colour_at(30, 30), EGA_PALETTE[4]) << "inside the field, the bar as drawn";
  EXPECT_EQ(colour_at(9, 11), EGA_PALETTE[4]) << "beside the outline";
}

TEST(RenderBar, FillsInEachOfTheSixteenColours) {
  for (int colour = 0; colour < PALETTE_SIZE; ++colour) {
    const char digits[] = "0123456789ABCDEF";
    Renderer r = start_renderer(Start::HOSTILE);
    render_rip(r, std::string("!|S010") + digits[colour] + "|B05050909|#");
    EXPECT_EQ(pixel_at(r.screen, 5, 5), colour);
    EXPECT_EQ(pixel_at(r.screen, 9, 9), colour);
  }
}

}  // namespace
}  // namespace zux::rip2png
