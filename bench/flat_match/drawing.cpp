/*
 * Draws art through ansilove and through rip2png, and gives the share of pixels on which two
 * pictures agree. ansilove's PNG goes through snap_to_palette before it is returned, so pixels can
 * be compared exactly. glyphs_drawn_otherwise sends a chart of the byte values down the same
 * ansilove path, to learn where the two fonts differ.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unordered_map>

#include "base/palette.h"
#include "bench/ansilove_drawing.h"
#include "bench/flat_match/flat_match.h"
#include "bench/sheet.h"
#include "flatten/check.h"
#include "flatten/picture.h"
#include "flatten/rip_file.h"
#include "rip2png/render.h"
#include "rip2png/screen.h"

namespace zux::bench::flat_match {

using rip2png::EGA_PALETTE;

fs::path scratch_png() {
  // The process id keeps two runs at once apart; within one run every call gives the same path.
  return fs::temp_directory_path() / ("flat_match-" + std::to_string(::getpid()) + ".png");
}

void snap_to_palette(RgbImage& image) {
  // Keeps the answer for each colour met, so nearest_colour runs once per distinct colour and not
  // once per pixel.
  std::unordered_map<uint32_t, uint32_t> nearest;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t rgb = rip2png::rgb_at(image, x, y);
      auto [found, added] = nearest.try_emplace(rgb, 0);
      // The 0 put in by try_emplace is only a placeholder, and `added` is what tells a new colour,
      // since 0 is also a valid black.
      if (added) found->second = ANSI_RGB[nearest_colour(rgb)];
      rip2png::set_rgb(image, x, y, found->second);
    }
  }
}

bool ansilove_picture(const fs::path& art, const flat::FlatResult& read_as, const fs::path& png,
                      RgbImage& image) {
  std::string error;
  if (ansilove_png(art, read_as.width, read_as.ice, png, image, error)) {
    snap_to_palette(image);
    return true;
  }
  std::fprintf(stderr, "flat_match: on %s: %s\n", art.c_str(), error.c_str());
  return false;
}

RgbImage zux_picture(std::string_view ansi) {
  int status = 0;
  return flat::screen_image(flat::zux_drawing(ansi, status));
}

rip2png::Screen rip_screen(const flat::FlatPage& page) {
  rip2png::Renderer renderer = rip2png::start_renderer(rip2png::Start::CLEAN);
  rip2png::render_rip(renderer, flat::rip_file(page).rip);
  return renderer.screen;
}

RgbImage rip_picture(const flat::FlatPage& page) {
  return flat::screen_image(rip_screen(page));
}

std::vector<flat::Cell> art_cells(const flat::Grid& grid, int first_row, int shown) {
  // Cells that the grid does not reach keep Cell's defaults. `shown` must not exceed WINDOW_ROWS,
  // or the writes would pass the end.
  std::vector<flat::Cell> cells(flat::WINDOW_ROWS * SCREEN_COLS);
  for (int r = 0; r < shown && first_row - 1 + r < grid.rows; ++r) {
    for (int col = 0; col < std::min(grid.cols, SCREEN_COLS); ++col) {
      // The grid's rows are grid.cols apart, the window's SCREEN_COLS. In a grid 132 wide with
      // first_row 3, r 0 and col 5 read cell 2 * 132 + 5 = 269 and fill cell 5.
      std::size_t from = static_cast<std::size_t>((first_row - 1 + r) * grid.cols + col);
      cells[static_cast<std::size_t>(r * SCREEN_COLS + col)] = grid.cells[from];
    }
  }
  return cells;
}

double agreement(const RgbImage& a, const RgbImage& b) {
  long total = static_cast<long>(rip2png::SCREEN_WIDTH) * rip2png::SCREEN_HEIGHT;
  long same = rip2png::count_agreeing(a, b, rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT);
  return 100.0 * static_cast<double>(same) / static_cast<double>(total);
}

// The glyph chart is drawn 32 glyphs a row; bytes that either reads as controls are left out.
constexpr int GLYPHS_A_ROW = 32;

static bool is_control_for_either(int byte) {
  return byte == '\n' || byte == '\r' || byte == '\t' || byte == '\b' || byte == 0x1A ||
         byte == 0x1B;
}

// Every glyph, as art, GLYPHS_A_ROW to a row.
static std::string glyph_chart() {
  std::string art = "\x1b[0m";
  for (int byte = 0; byte < 256; ++byte) {
    // A space holds the place of a control, so that every later glyph stays in the cell its byte
    // value gives.
    art += is_control_for_either(byte) ? ' ' : static_cast<char>(byte);
    if (byte % GLYPHS_A_ROW == GLYPHS_A_ROW - 1) art += "\r\n";
  }
  return art;
}

// Whether ansilove's cell of `byte` in the chart differs from rip2png's glyph, light grey
// on black.
static bool drawn_otherwise(const RgbImage& theirs, int byte) {
  // Byte 65 is at column 65 % 32 = 1, row 65 / 32 = 2, so with 8-pixel cells its corner is (8,
  // 16).
  int x0 = (byte % GLYPHS_A_ROW) * CELL, y0 = (byte / GLYPHS_A_ROW) * CELL;
  for (int y = 0; y < CELL; ++y) {
    for (int x = 0; x < CELL; ++x) {
      // Bit 7 of a font row is its leftmost pixel.
      bool lit = (rip2png::FONT_8X8[byte][y] >> (7 - x)) & 1;
      if (rip2png::rgb_at(theirs, x0 + x, y0 + y) != EGA_PALETTE[lit ? 7 : 0]) return true;
    }
  }
  return false;
}

// Found by drawing all the glyphs with both fonts.
bool glyphs_drawn_otherwise(GlyphSet& differ) {
  // Controls are skipped below, so they stay false, as does the whole set when ansilove fails.
  differ = {};
  fs::path path = fs::temp_directory_path() / ("flat_match-" + std::to_string(::getpid()) + ".ans");
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // ansilove opens it.
  std::ofstream(path, std::ios::binary) << glyph_chart();
  flat::FlatResult as_read;
  RgbImage theirs;
  bool drawn = ansilove_picture(path, as_read, scratch_png(), theirs);
  fs::remove(path);
  if (!drawn) return false;
  for (int byte = 0; byte < 256; ++byte) {
    if (!is_control_for_either(byte))
      differ[static_cast<std::size_t>(byte)] = drawn_otherwise(theirs, byte);
  }
  return true;
}

}  // namespace zux::bench::flat_match
