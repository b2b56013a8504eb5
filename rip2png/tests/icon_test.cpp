// Icons: an icon file made here by the format, put on the screen in |1P's modes, onto the
// clipboard, and a box where a file is missing.
#include <gtest/gtest.h>

#include <string>

#include "rip2png/render.h"

namespace zux::rip2png {
namespace {

// A 10 by 2 icon: its top row in colour 5 (red and blue: planes 1 and 3), its bottom row in
// colour 10 (intensity and green: planes 0 and 2), the last two pixels of each row black.
std::string icon_file() {
  std::string bytes = {9, 0, 1, 0};
  auto row = [&](int colour) {
    for (int plane = 0; plane < 4; ++plane) {
      bool on = colour >> (3 - plane) & 1;
      bytes += static_cast<char>(on ? 0xFF : 0x00);
      bytes += static_cast<char>(0x00);  // pixels 8 and 9 stay black
    }
  };
  row(5);
  row(10);
  return bytes;
}

Renderer render_with_icon(const std::string& rip) {
  Renderer r = start_renderer(Start::CLEAN);
  r.icon_folder["LOGO.ICN"] = icon_file();
  render_rip(r, rip);
  return r;
}

TEST(Icons, PutsTheIconFileInTheModeAsked) {
  Renderer r = render_with_icon("!|1I0A0A00010logo");
  for (int x = 10; x < 20; ++x) {
    EXPECT_EQ(pixel_at(r.screen, x, 10), x < 18 ? 5 : 0) << x;
    EXPECT_EQ(pixel_at(r.screen, x, 11), x < 18 ? 10 : 0) << x;
  }
  EXPECT_EQ(pixel_at(r.screen, 10, 12), 0);
  EXPECT_TRUE(r.report.missing_icons.empty());
  EXPECT_EQ(r.clipboard.width, 0) << "not onto the clipboard";

  Renderer xored = render_with_icon("!|S0103|B00003030|1I0A0A01010LOGO.ICN");
  EXPECT_EQ(pixel_at(xored.screen, 10, 10), 3 ^ 5);
  Renderer clipped = render_with_icon("!|1I0A0A00110LOGO|1P2S2S000");
  EXPECT_EQ(clipped.clipboard.width, 10);
  EXPECT_EQ(pixel_at(clipped.screen, 100, 101), 10) << "pasted from the clipboard";
  Renderer off = render_with_icon("!|1IHU0A00010LOGO");
  EXPECT_EQ(pixel_at(off.screen, 634, 10), 0) << "an icon off the screen's side is not shown";
  Renderer below = render_with_icon("!|1I0A9P00110LOGO");
  EXPECT_EQ(pixel_at(below.screen, 10, 349), 0) << "nor one off its bottom";
  EXPECT_EQ(below.clipboard.width, 0) << "and it is not kept on the clipboard";
}

// An icon with one plane set a row shows the colour of that bit: SyncTERM draws the first plane
// as dark grey, the intensity, and the last as blue.
TEST(Icons, TheFirstPlaneIsTheHighestBit) {
  constexpr uint8_t ONE_PLANE_COLOUR[4] = {8, 4, 2, 1};
  for (int plane = 0; plane < 4; ++plane) {
    std::string file = {7, 0, 0, 0};
    for (int p = 0; p < 4; ++p) file += static_cast<char>(p == plane ? 0xFF : 0x00);
    Renderer r = start_renderer(Start::CLEAN);
    r.icon_folder["P.ICN"] = file;
    render_rip(r, "!|1I0A0A00000P");
    EXPECT_EQ(pixel_at(r.screen, 12, 10), ONE_PLANE_COLOUR[plane]) << plane;
  }
}

TEST(Icons, AMissingFileIsABoxAndANote) {
  Renderer r = render_with_icon("!|1I0A0A00010GONE");
  EXPECT_EQ(r.report.missing_icons, (std::map<std::string, int>{{"GONE.ICN", 1}}));
  EXPECT_NE(pixel_at(r.screen, 12, 10), 0) << "the box's dotted top";
  EXPECT_NE(summarize(r.report).find("1 icons not found"), std::string::npos)
      << summarize(r.report);
}

}  // namespace
}  // namespace zux::rip2png
