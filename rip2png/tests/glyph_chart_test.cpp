// The glyph chart: an ANSI file with every glyph of the font, converted by zux and drawn by
// rip2png, must show each glyph's cell exactly as ansilove draws the same file with its 8 by
// 8 font. The chart is bright yellow on blue, so neither the screen's first colour nor the
// RIP default colours can make a cell agree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ansilove_drawing.h"
#include "rip2png/font8x8.h"
#include "rip2png/png_file.h"

namespace zux::rip2png {
namespace {

namespace fs = std::filesystem;

constexpr int CHART_COLUMNS = 16;
constexpr int CHART_TOP = 2;  // text rows and columns, counted from 1
constexpr int CHART_LEFT = 3;
constexpr int SCREEN_COLUMNS = 80;
constexpr char ESC = 0x1B;

// The glyphs whose cells are not compared. The chart holds a cursor move in their place.
struct Exception {
  uint8_t code;
  const char* why;
};

constexpr Exception EXCEPTIONS[] = {
    {0x00, "NUL: zux drops the rest of the text after it"},
    {0x09, "TAB: ansilove moves to the next tab stop and draws no glyph"},
    {0x0A, "LF: ends the line, for zux and in the RIP file"},
    {0x0D, "CR: zux drops it from the input"},
    {0x1A, "SUB: ends the input"},
    {0x1B, "ESC: begins a control sequence"},
};

bool is_exception(int code) {
  for (const Exception& e : EXCEPTIONS) {
    if (e.code == code) return true;
  }
  return false;
}

// Each row of the chart is one run of text after a cursor position, 16 glyphs in code order.
std::string chart() {
  std::string ansi = std::string(1, ESC) + "[0;1;33;44m";
  for (int row = 0; row < GLYPH_COUNT / CHART_COLUMNS; ++row) {
    ansi += ESC + ("[" + std::to_string(CHART_TOP + row) + ";" + std::to_string(CHART_LEFT) + "H");
    for (int col = 0; col < CHART_COLUMNS; ++col) {
      int code = row * CHART_COLUMNS + col;
      ansi += is_exception(code) ? ESC + std::string("[C") : std::string(1, char(code));
    }
  }
  return ansi + ESC + "[0m";
}

bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool same_cell(const RgbImage& a, const RgbImage& b, int code) {
  int left = (CHART_LEFT - 1 + code % CHART_COLUMNS) * GLYPH_SIZE;
  int top = (CHART_TOP - 1 + code / CHART_COLUMNS) * GLYPH_SIZE;
  for (int y = top; y < top + GLYPH_SIZE; ++y) {
    for (int x = left; x < left + GLYPH_SIZE; ++x) {
      if (rgb_at(a, x, y) != rgb_at(b, x, y)) return false;
    }
  }
  return true;
}

RgbImage load(const fs::path& png) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(load_png(png.c_str(), image, error)) << png << ": " << error;
  return image;
}

TEST(GlyphChart, EveryGlyphIsDrawnAsAnsiloveDrawsIt) {
  ASSERT_TRUE(bench::have_ansilove()) << "this test needs ansilove (Debian package ansilove)";
  fs::path work = fs::temp_directory_path() / ("glyph-chart-" + std::to_string(::getpid()));
  fs::create_directories(work);
  std::ofstream(work / "CHART.ANS", std::ios::binary) << chart();

  ASSERT_TRUE(run("cd '" + work.string() + "' && '" ZUX_PROGRAM "' CHART.ANS")) << "zux failed";
  ASSERT_TRUE(run("'" RIP2PNG_PROGRAM "' '" + (work / "CHART.RIP").string() + "' '" +
                  (work / "rip2png.png").string() + "'"))
      << "rip2png failed";
  RgbImage theirs;
  std::string error;
  ASSERT_TRUE(bench::ansilove_png(work / "CHART.ANS", SCREEN_COLUMNS, false, work / "ansilove.png",
                                  theirs, error))
      << error;
  RgbImage ours = load(work / "rip2png.png");
  fs::remove_all(work);
  int chart_bottom = (CHART_TOP - 1 + GLYPH_COUNT / CHART_COLUMNS) * GLYPH_SIZE;
  ASSERT_GE(theirs.height, chart_bottom) << "ansilove's picture does not reach the chart's end";

  std::string differing;
  for (int code = 0; code < GLYPH_COUNT; ++code) {
    if (is_exception(code) || same_cell(ours, theirs, code)) continue;
    char name[8];
    std::snprintf(name, sizeof name, " 0x%02X", code);
    differing += name;
  }
  EXPECT_EQ(differing, "") << "glyphs drawn otherwise than by ansilove";
}

}  // namespace
}  // namespace zux::rip2png
