// flat_match: how closely zux draws flattened art, against ansilove's drawing of the
// original with the same 8 by 8 font, and whether it draws the same whatever the screen
// showed before it, and how a viewer draws the flattened file. One command a file
// (corpus.cpp, pages.cpp, panels.cpp, starts.cpp, own.cpp, agree.cpp, viewer.cpp), on
// the drawings (drawing.cpp) and the figures (figures.cpp) that they share; main.cpp says
// which command does what.
//
// ansilove is given the width and iCE flag that ansiflat reads from the SAUCE record (it
// reads the record only when told to), and draws 8-pixel cells (-b 8, its default). Its
// PNG is read with libpng, so no image-size limit cuts a tall picture.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "flatten/flatten.h"
#include "rip2png/font8x8.h"
#include "rip2png/rgb_image.h"
#include "rip2png/screen.h"

namespace zux::bench::flat_match {

namespace fs = std::filesystem;
using rip2png::RgbImage;

constexpr int CELL = rip2png::GLYPH_SIZE;  // a text cell, in rip2png and in ansilove -b 8

// The commands, each on its arguments after the command's name; each returns the program's
// exit status.
int compare_corpus(const fs::path& folder);
int compare_pages(const fs::path& folder);
int draw_panels(const fs::path& art, const fs::path& out);
int compare_starts(const fs::path& folder);
int compare_own(const fs::path& folder);
int agree(const fs::path& art, const fs::path& rip_png, const fs::path& reference_png);
int compare_viewer(const fs::path& folder);

// ---- the drawings (drawing.cpp)

// A PNG file of this run's own in the temporary folder, for ansilove to write.
fs::path scratch_png();

// ansilove's drawing of `art`, read with the width and iCE flag that the flattener read it
// with, each pixel taken as its nearest palette colour. False, with a message on standard
// error, when ansilove fails.
bool ansilove_picture(const fs::path& art, const flat::FlatResult& read_as, const fs::path& png,
                      RgbImage& image);

// rip2png's drawing of zux's conversion of `ansi`.
RgbImage zux_picture(std::string_view ansi);

// rip2png's drawing of the page's RIP file, as ansiflat --rip writes it.
rip2png::Screen rip_screen(const flat::FlatPage& page);
RgbImage rip_picture(const flat::FlatPage& page);

// Each pixel taken as its nearest palette colour: ansilove draws art with 24-bit colours as an
// RGB picture, its sixteen colours a shade off the palette's, so only real differences count.
void snap_to_palette(RgbImage& image);

// The cells of a page as the art has them, before any is changed for the converter: `shown`
// rows of the grid from `first_row` (counted from 1), in a window of WINDOW_ROWS rows.
std::vector<flat::Cell> art_cells(const flat::Grid& grid, int first_row, int shown);

// The share of the 640 by 350 screen's pixels on which the two pictures agree, in percent.
double agreement(const RgbImage& a, const RgbImage& b);

// The glyphs that ansilove's 80x50 font draws otherwise than rip2png's font.
using GlyphSet = std::array<bool, 256>;
bool glyphs_drawn_otherwise(GlyphSet& differ);

// ---- the figures (figures.cpp)

struct FileFigures {
  std::string name;
  double flat = 0;
  double alone = -1;  // -1 where zux alone is not measured
  std::string limits;
  std::string reading;  // what ansilove reads or draws otherwise
  int rows = 0;         // the art rows, as ansiflat reads them
  int on_a_page = 0;    // of them, the rows whole on one page
  int on_two = 0;       // the rows on more than one page
  int pages = 0;
};

// The art files of `folder` (every file but *.tsv), sorted by name.
std::vector<fs::path> art_files(const fs::path& folder);

double percent(long part, long whole);

// The limits ansiflat reported, each cut to its head.
std::string limits_of(const flat::FlatResult& result);

// What the art uses that ansilove reads otherwise than ANSI art viewers do, and the cells of
// its pages whose glyph ansilove draws otherwise.
std::string reading_differences(const flat::FlatResult& result, const GlyphSet& differ);

// Measures one art file into `f`; false when it cannot be measured.
using MeasureFile = bool (*)(const fs::path& file, const GlyphSet& differ, const fs::path& png,
                             FileFigures& f);

// Measures every art file of `folder`, printing a line for each under a heading whose second
// column is `second`. False when a file cannot be measured or there is none.
bool measure_folder(const fs::path& folder, const char* second, MeasureFile measure,
                    std::vector<FileFigures>& figures);

// The median, the files at 99% or more (of all, and of those ansilove reads as viewers do),
// and the worst files with what ansiflat reported and what ansilove reads otherwise.
void print_summary(std::vector<FileFigures> figures);

}  // namespace zux::bench::flat_match
