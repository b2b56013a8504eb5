// flat_match: how closely zux draws flattened art, against ansilove's drawing of the
// original with the same 8 by 8 font, and whether it draws the same whatever the screen
// showed before it.
//
//   flat_match corpus FOLDER        for each art file of FOLDER (every file but *.tsv), the
//                                   share of the 640 by 350 screen's pixels on which
//                                   rip2png of zux of the flattened art agrees with
//                                   ansilove -f 80x50 of the original (its first 350 rows),
//                                   and the same share for zux alone; then the median, the
//                                   share of files at 99% or more and the worst files
//   flat_match pages FOLDER         the same over the full height of each file: every page
//                                   of ansiflat --pages, drawn by rip2png of zux, against
//                                   its band of ansilove's drawing of the whole art; and the
//                                   share of the art rows that reach a page, beside the
//                                   share on the one screen without --pages
//   flat_match panels ART OUT.png   three panels side by side: ansilove, zux alone, and
//                                   ansiflat + zux
//   flat_match own FOLDER           every page of ansiflat --pages --rip, drawn by rip2png,
//                                   against ansiflat's drawing of the art's own cells, before
//                                   any is changed for the converter: the files equal on
//                                   every pixel and the cells drawn otherwise, by cause;
//                                   status 1 unless only glyphs that RIP text cannot carry
//                                   are drawn otherwise
//   flat_match agree ART RIP.png REFERENCE.png
//                                   the share of the RIP screen on which two pictures of ART
//                                   agree, and whether ART asks for bright backgrounds
//                                   (bench/terminal_match.sh)
//   flat_match starts FOLDER        how many art files of FOLDER rip2png draws the same,
//                                   as ansiflat --rip writes it, from its hostile start
//                                   as from its clean one, naming those it does not, and
//                                   the same count for zux alone; status 1 unless all of
//                                   the flattened files draw the same
//
// ansilove is given the width and iCE flag that ansiflat reads from the SAUCE record (it
// reads the record only when told to), and draws 8-pixel cells (-b 8, its default). Its
// PNG is read here with libpng, so no image-size limit cuts a tall picture. The limits that
// ansiflat reports for a file are printed beside its figures.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "ansiflat/check.h"
#include "ansiflat/picture.h"
#include "ansiflat/rip_file.h"
#include "ansiflat/stages.h"
#include "bench/ansilove_drawing.h"
#include "bench/read_file.h"
#include "bench/sheet.h"
#include "rip2png/font8x8.h"
#include "rip2png/png_file.h"
#include "rip2png/render.h"
#include "rip2png/screen.h"

namespace {

namespace fs = std::filesystem;
using zux::rip2png::RgbImage;

constexpr double GOOD = 99.0;
constexpr double POOR = 90.0;
constexpr std::size_t WORST_SHOWN = 15;
constexpr int CELL = zux::rip2png::GLYPH_SIZE;  // a text cell, in rip2png and in ansilove -b 8

using zux::bench::read_file;

fs::path scratch_png() {
  return fs::temp_directory_path() / ("flat_match-" + std::to_string(::getpid()) + ".png");
}

// The palette colour nearest to an RGB colour.
uint32_t nearest_palette_colour(uint32_t rgb) {
  auto channel = [](uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
  };
  uint32_t best = zux::rip2png::EGA_PALETTE[0];
  long best_distance = -1;
  for (uint32_t colour : zux::rip2png::EGA_PALETTE) {
    long distance = 0;
    for (int shift : {0, 8, 16}) {
      long d = channel(colour, shift) - channel(rgb, shift);
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = colour;
      best_distance = distance;
    }
  }
  return best;
}

// ansilove draws art with 24-bit colours as an RGB picture, its sixteen colours a shade
// off the palette's: each pixel is taken as its nearest palette colour, so only real
// differences count.
void snap_to_palette(RgbImage& image) {
  std::unordered_map<uint32_t, uint32_t> nearest;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t rgb = zux::rip2png::rgb_at(image, x, y);
      auto [found, added] = nearest.try_emplace(rgb, 0);
      if (added) found->second = nearest_palette_colour(rgb);
      zux::rip2png::set_rgb(image, x, y, found->second);
    }
  }
}

// ansilove reads the art with the width and iCE flag that the flattener read it with.
bool ansilove_picture(const fs::path& art, const zux::flat::FlatResult& read_as,
                      const fs::path& png, RgbImage& image) {
  std::string error;
  if (zux::bench::ansilove_png(art, read_as.width, read_as.ice, png, image, error)) {
    snap_to_palette(image);
    return true;
  }
  std::fprintf(stderr, "flat_match: on %s: %s\n", art.c_str(), error.c_str());
  return false;
}

RgbImage zux_picture(std::string_view ansi) {
  int status = 0;
  return zux::flat::screen_image(zux::flat::zux_drawing(ansi, status));
}

// rip2png's drawing of the page's RIP file, as ansiflat --rip writes it.
zux::rip2png::Screen rip_screen(const zux::flat::FlatPage& page) {
  zux::rip2png::Renderer renderer = zux::rip2png::start_renderer(zux::rip2png::Start::CLEAN);
  zux::rip2png::render_rip(renderer, zux::flat::rip_file(page).rip);
  return renderer.screen;
}

RgbImage rip_picture(const zux::flat::FlatPage& page) {
  return zux::flat::screen_image(rip_screen(page));
}

double agreement(const RgbImage& a, const RgbImage& b) {
  long total = static_cast<long>(zux::rip2png::SCREEN_WIDTH) * zux::rip2png::SCREEN_HEIGHT;
  long same =
      zux::bench::count_agreeing(a, b, zux::rip2png::SCREEN_WIDTH, zux::rip2png::SCREEN_HEIGHT);
  return 100.0 * static_cast<double>(same) / static_cast<double>(total);
}

// What the art uses that ansilove reads otherwise than ANSI art viewers do.
struct ReadingDifference {
  const char* what = "";
  long zux::flat::Notes::*count = nullptr;
};

constexpr ReadingDifference ANSILOVE_READS_OTHERWISE[] = {
    {"24-bit colours, which ansilove draws", &zux::flat::Notes::true_colour},
    {"SGR 38/48, whose values ansilove reads as SGR values", &zux::flat::Notes::extended_colour},
    {"SGR 90-97/100-107, which ansilove ignores", &zux::flat::Notes::bright_forms},
    {"TAB, which ansilove takes as 8 columns", &zux::flat::Notes::tabs},
    {"BS, which ansilove draws", &zux::flat::Notes::backspaces},
    {"ESC 7/8, which ansilove draws", &zux::flat::Notes::escape_saves},
    {"OSC/DCS/APC/PM strings, which ansilove draws", &zux::flat::Notes::strings},
    {"CSI E/F/G/d, which ansilove ignores", &zux::flat::Notes::line_moves},
    {"a SAUCE record with no SUB before it, which ansilove draws",
     &zux::flat::Notes::unmarked_sauce},
};

// The glyphs that ansilove's 80x50 font draws otherwise than rip2png's font, found by
// drawing all of them with both. Bytes that either reads as controls are left out.
using GlyphSet = std::array<bool, 256>;

constexpr int GLYPHS_A_ROW = 32;

bool is_control_for_either(int byte) {
  return byte == '\n' || byte == '\r' || byte == '\t' || byte == '\b' || byte == 0x1A ||
         byte == 0x1B;
}

bool glyphs_drawn_otherwise(GlyphSet& differ) {
  differ = {};
  std::string art = "\x1b[0m";
  for (int byte = 0; byte < 256; ++byte) {
    art += is_control_for_either(byte) ? ' ' : static_cast<char>(byte);
    if (byte % GLYPHS_A_ROW == GLYPHS_A_ROW - 1) art += "\r\n";
  }
  fs::path path = fs::temp_directory_path() / ("flat_match-" + std::to_string(::getpid()) + ".ans");
  std::ofstream(path, std::ios::binary) << art;
  zux::flat::FlatResult as_read;
  RgbImage theirs;
  bool drawn = ansilove_picture(path, as_read, scratch_png(), theirs);
  fs::remove(path);
  if (!drawn) return false;
  for (int byte = 0; byte < 256; ++byte) {
    if (is_control_for_either(byte)) continue;
    int x0 = (byte % GLYPHS_A_ROW) * CELL, y0 = (byte / GLYPHS_A_ROW) * CELL;
    for (int y = 0; y < CELL; ++y) {
      for (int x = 0; x < CELL; ++x) {
        bool lit = (zux::rip2png::FONT_8X8[byte][y] >> (7 - x)) & 1;
        uint32_t ours = zux::rip2png::EGA_PALETTE[lit ? 7 : 0];
        if (zux::rip2png::rgb_at(theirs, x0 + x, y0 + y) != ours)
          differ[static_cast<std::size_t>(byte)] = true;
      }
    }
  }
  return true;
}

// The visible cells of the pages whose glyph ansilove draws otherwise.
long cells_drawn_otherwise(const zux::flat::FlatResult& result, const GlyphSet& differ) {
  long cells = 0;
  for (const zux::flat::FlatPage& page : result.pages) {
    cells += std::count_if(page.window.begin(), page.window.end(), [&](const zux::flat::Cell& c) {
      return differ[c.glyph] && c.fg != c.bg;
    });
  }
  return cells;
}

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

// The limits ansiflat reported, each cut to its head.
std::string limits_of(const zux::flat::FlatResult& result) {
  std::string limits;
  for (const std::string& message : result.messages) {
    limits += (limits.empty() ? "" : "; ") + message.substr(0, message.find(':'));
  }
  return limits;
}

bool is_art(const fs::path& path) {
  return fs::is_regular_file(path) && path.extension() != ".tsv";
}

std::string reading_differences(const zux::flat::FlatResult& result, const GlyphSet& differ) {
  std::string found;
  for (const ReadingDifference& d : ANSILOVE_READS_OTHERWISE) {
    if (result.notes.*d.count > 0) found += (found.empty() ? "" : "; ") + std::string(d.what);
  }
  if (long cells = cells_drawn_otherwise(result, differ)) {
    found += (found.empty() ? "" : "; ") + std::to_string(cells) +
             " cells whose glyph ansilove's font draws otherwise";
  }
  return found;
}

std::vector<fs::path> art_files(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (is_art(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

double median_of(const std::vector<FileFigures>& figures, double FileFigures::*field) {
  std::vector<double> values;
  for (const FileFigures& f : figures) values.push_back(f.*field);
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percent(long part, long whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 100.0;
}

// The share, then zux alone's share or the page count, then the file and the causes.
void print_file(const FileFigures& f) {
  char second[32];
  if (f.alone >= 0) {
    std::snprintf(second, sizeof second, "%7.2f%%", f.alone);
  } else {
    std::snprintf(second, sizeof second, "%8d", f.pages);
  }
  std::printf("%7.2f%% %s  %s%s%s\n", f.flat, second, f.name.c_str(),
              f.limits.empty() ? "" : ("  [" + f.limits + "]").c_str(),
              f.reading.empty() ? "" : ("  {" + f.reading + "}").c_str());
}

template <class Test>
long count_files(const std::vector<FileFigures>& figures, Test test) {
  return std::count_if(figures.begin(), figures.end(), test);
}

// The median, the files at 99% or more (of all, and of those ansilove reads as viewers do),
// and the worst files with what ansiflat reported and what ansilove reads otherwise.
void print_summary(std::vector<FileFigures> figures) {
  std::sort(figures.begin(), figures.end(),
            [](const FileFigures& a, const FileFigures& b) { return a.flat < b.flat; });
  std::printf("\nfiles: %zu\n", figures.size());
  std::printf("median: %.2f%%", median_of(figures, &FileFigures::flat));
  if (figures.front().alone >= 0) {
    std::printf(" (zux alone %.2f%%)", median_of(figures, &FileFigures::alone));
  }
  long good = count_files(figures, [](const FileFigures& f) { return f.flat >= GOOD; });
  long n = static_cast<long>(figures.size());
  std::printf("\nat 99%% or more: %ld files, %.1f%%\n", good, percent(good, n));
  std::printf("under 90%%: %ld files\n",
              count_files(figures, [](const FileFigures& f) { return f.flat < POOR; }));
  long plain = count_files(figures, [](const FileFigures& f) { return f.reading.empty(); });
  long plain_good = count_files(
      figures, [](const FileFigures& f) { return f.reading.empty() && f.flat >= GOOD; });
  if (plain > 0) {
    std::printf(
        "of the %ld files that ansilove reads and draws as viewers do: %.1f%% at 99%% or more\n",
        plain, percent(plain_good, plain));
  }
  std::printf("worst:\n");
  for (std::size_t i = 0; i < std::min(WORST_SHOWN, figures.size()); ++i) print_file(figures[i]);
}

int compare_corpus(const fs::path& folder) {
  GlyphSet differ;
  if (!glyphs_drawn_otherwise(differ)) return 1;
  fs::path png = scratch_png();
  std::vector<FileFigures> figures;
  std::printf("%8s %8s  %s\n", "ansiflat", "zux",
              "file  [what ansiflat reported]  {what ansilove reads or draws otherwise}");
  for (const fs::path& file : art_files(folder)) {
    std::string input = read_file(file);
    zux::flat::FlatResult result = zux::flat::flatten_memory(input, {});
    RgbImage theirs;
    if (!ansilove_picture(file, result, png, theirs)) return 1;
    FileFigures f{file.filename().string(), agreement(rip_picture(result.pages.front()), theirs),
                  agreement(zux_picture(input), theirs), limits_of(result),
                  reading_differences(result, differ)};
    print_file(f);
    figures.push_back(f);
  }
  fs::remove(png);
  if (figures.empty()) return 1;
  print_summary(figures);
  return 0;
}

// ---- the full height, page by page

// Equal pixels between the pages, each drawn at its band, and ansilove's picture, over the
// taller of the two; rows below the last page are black. `total` receives the pixels.
long equal_over_height(const zux::flat::FlatResult& result, const RgbImage& theirs, long& total) {
  int width = zux::rip2png::SCREEN_WIDTH;
  int height = std::max(result.rows * CELL, theirs.height);
  total = static_cast<long>(width) * height;
  long equal = 0;
  int drawn = 0;  // the pixel rows the pages cover
  for (const zux::flat::FlatPage& page : result.pages) {
    RgbImage ours = rip_picture(page);
    int top = (page.first_row - 1) * CELL;
    int band = std::min(zux::flat::PAGE_ROWS * CELL, height - top);
    for (int y = 0; y < band; ++y) {
      for (int x = 0; x < width; ++x) {
        equal += zux::rip2png::rgb_at(ours, x, y) == zux::rip2png::rgb_at(theirs, x, top + y);
      }
    }
    drawn = std::max(drawn, top + band);
  }
  for (int y = drawn; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      equal += zux::rip2png::rgb_at(theirs, x, y) == zux::rip2png::EGA_PALETTE[0];
    }
  }
  return equal;
}

// The art rows whole on a page, and those on more than one.
void count_rows_on_pages(const zux::flat::FlatResult& result, FileFigures& f) {
  std::vector<int> pages_of_row(static_cast<std::size_t>(result.rows), 0);
  for (const zux::flat::FlatPage& page : result.pages) {
    int last = std::min(page.first_row + zux::flat::PAGE_ROWS - 1, result.rows);
    for (int row = page.first_row; row <= last; ++row)
      ++pages_of_row[static_cast<std::size_t>(row - 1)];
  }
  f.rows = result.rows;
  f.on_a_page = static_cast<int>(
      std::count_if(pages_of_row.begin(), pages_of_row.end(), [](int n) { return n > 0; }));
  f.on_two = static_cast<int>(
      std::count_if(pages_of_row.begin(), pages_of_row.end(), [](int n) { return n > 1; }));
  f.pages = static_cast<int>(result.pages.size());
}

bool measure_pages(const fs::path& file, const GlyphSet& differ, const fs::path& png,
                   FileFigures& f) {
  std::string input = read_file(file);
  zux::flat::FlatResult result = zux::flat::flatten_memory(input, {0, 1, true});
  RgbImage theirs;
  if (!ansilove_picture(file, result, png, theirs)) return false;
  long total = 0;
  long equal = equal_over_height(result, theirs, total);
  f.name = file.filename().string();
  f.flat = percent(equal, total);
  f.limits = limits_of(result);
  f.reading = reading_differences(result, differ);
  count_rows_on_pages(result, f);
  return true;
}

// The share of the art rows that reach a page, beside the share on the one screen (its
// WINDOW_ROWS rows, the last in part) without --pages.
void print_rows(const std::vector<FileFigures>& figures, const char* which, bool tall_only) {
  long rows = 0, on_a_page = 0, on_two = 0, on_the_screen = 0, files = 0;
  for (const FileFigures& f : figures) {
    if (tall_only && f.rows <= zux::flat::WINDOW_ROWS) continue;
    ++files;
    rows += f.rows;
    on_a_page += f.on_a_page;
    on_two += f.on_two;
    on_the_screen += std::min(f.rows, zux::flat::WINDOW_ROWS);
  }
  std::printf(
      "%s (%ld files, %ld rows): %.2f%% of the rows on a page (%ld on two); without "
      "--pages %.2f%% on the screen\n",
      which, files, rows, percent(on_a_page, rows), on_two, percent(on_the_screen, rows));
}

int compare_pages(const fs::path& folder) {
  GlyphSet differ;
  if (!glyphs_drawn_otherwise(differ)) return 1;
  fs::path png = scratch_png();
  std::vector<FileFigures> figures;
  std::printf("%8s %8s  %s\n", "ansiflat", "pages",
              "file  [what ansiflat reported]  {what ansilove reads or draws otherwise}");
  for (const fs::path& file : art_files(folder)) {
    FileFigures f;
    if (!measure_pages(file, differ, png, f)) return 1;
    print_file(f);
    figures.push_back(f);
  }
  fs::remove(png);
  if (figures.empty()) return 1;
  std::printf("\n");
  print_rows(figures, "all files", false);
  print_rows(figures, "files taller than the screen", true);
  std::printf("equal pixels over the full height of each file:");
  print_summary(figures);
  return 0;
}

int draw_panels(const fs::path& art, const fs::path& out) {
  std::string input = read_file(art);
  fs::path png = scratch_png();
  zux::flat::FlatResult result = zux::flat::flatten_memory(input, {});
  RgbImage theirs;
  if (!ansilove_picture(art, result, png, theirs)) return 1;
  fs::remove(png);
  const RgbImage panels[] = {theirs, zux_picture(input), rip_picture(result.pages.front())};
  char flat_caption[64], alone_caption[64];
  std::snprintf(alone_caption, sizeof alone_caption, "zux alone: %.1f%% agree",
                agreement(panels[1], theirs));
  std::snprintf(flat_caption, sizeof flat_caption, "ansiflat + zux: %.1f%% agree",
                agreement(panels[2], theirs));
  const std::string captions[] = {"ansilove -f 80x50", alone_caption, flat_caption};
  RgbImage screens[3];  // the screen's rows only
  for (int i = 0; i < 3; ++i) {
    screens[i] =
        zux::rip2png::make_image(zux::rip2png::SCREEN_WIDTH, zux::rip2png::SCREEN_HEIGHT, 0);
    zux::rip2png::paste(screens[i], panels[i], 0, 0);
  }
  std::string error;
  if (!zux::rip2png::save_png(zux::bench::sheet_of(screens, captions), out.c_str(), error)) {
    std::fprintf(stderr, "flat_match: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s | %s\n", alone_caption, flat_caption);
  return 0;
}

int compare_starts(const fs::path& folder) {
  std::vector<fs::path> files = art_files(folder);
  std::size_t same = 0, alone_same = 0;
  for (const fs::path& file : files) {
    std::string input = read_file(file);
    zux::flat::FlatResult result = zux::flat::flatten_memory(input, {});
    std::string fault = result.status != 0
                            ? "ansiflat ended with status " + std::to_string(result.status)
                            : zux::flat::page_start_fault(result.pages.front());
    if (fault.empty()) {
      ++same;
    } else {
      std::printf("DIFFERS: %s: %s\n", file.filename().c_str(), fault.c_str());
    }
    alone_same += zux::flat::start_fault(input).empty();
  }
  std::printf(
      "flattened: %zu of %zu files draw the same from the hostile start as from the "
      "clean one\n",
      same, files.size());
  std::printf("zux alone: %zu of %zu\n", alone_same, files.size());
  return !files.empty() && same == files.size() ? 0 : 1;
}

// ---- the RIP file against the art's own cells

bool same_cell_pixels(const zux::rip2png::Screen& a, const zux::rip2png::Screen& b, int row,
                      int col) {
  for (int y = row * CELL; y < std::min((row + 1) * CELL, zux::rip2png::SCREEN_HEIGHT); ++y) {
    for (int x = col * CELL; x < (col + 1) * CELL; ++x) {
      if (zux::rip2png::pixel_at(a, x, y) != zux::rip2png::pixel_at(b, x, y)) return false;
    }
  }
  return true;
}

struct OwnFigures {
  long files = 0;
  long whole = 0;        // files whose every page draws the art's cells on every pixel
  long glyph_cells = 0;  // cells drawn otherwise whose glyph RIP text cannot carry
  long other_cells = 0;  // any other cell drawn otherwise
  long cells_after = 0;  // cells the RIP files draw after the converter's drawing
  long files_after = 0;
};

// Counts the cells of one page that its RIP file draws otherwise than the art has them.
void count_page(const zux::flat::FlatPage& page, const std::vector<zux::flat::Cell>& art,
                OwnFigures& figures, long& differ) {
  zux::rip2png::Screen ours = rip_screen(page);
  zux::rip2png::Screen theirs = zux::flat::draw_window(art);
  for (int row = 0; row < zux::flat::WINDOW_ROWS; ++row) {
    for (int col = 0; col < zux::SCREEN_COLS; ++col) {
      if (same_cell_pixels(ours, theirs, row, col)) continue;
      ++differ;
      uint8_t glyph = art[static_cast<std::size_t>(row * zux::SCREEN_COLS + col)].glyph;
      ++(glyph < ' ' ? figures.glyph_cells : figures.other_cells);
    }
  }
  figures.cells_after += static_cast<long>(page.drawn_after.size());
}

// Every page of every file, as ansiflat --pages --rip writes it, drawn by rip2png, against
// ansiflat's drawing of the art's own cells: the files whose pages agree on every pixel, and
// the cells drawn otherwise.
int compare_own(const fs::path& folder) {
  OwnFigures figures;
  const zux::flat::FlatOptions options{.pages = true};
  for (const fs::path& file : art_files(folder)) {
    std::string input = read_file(file);
    zux::flat::FlatResult result = zux::flat::flatten_memory(input, options);
    long differ = 0, after = figures.cells_after;
    for (const zux::flat::FlatPage& page : result.pages)
      count_page(page, page.art, figures, differ);
    ++figures.files;
    figures.whole += differ == 0;
    figures.files_after += figures.cells_after > after;
    if (differ > 0)
      std::printf("%8ld cells drawn otherwise  %s\n", differ, file.filename().c_str());
  }
  std::printf("\nfiles: %ld, every page equal to the art's own cells on every pixel: %ld\n",
              figures.files, figures.whole);
  std::printf("cells drawn otherwise: %ld whose glyph RIP text cannot carry, %ld others\n",
              figures.glyph_cells, figures.other_cells);
  std::printf("cells drawn after the converter's drawing: %ld, in %ld files\n", figures.cells_after,
              figures.files_after);
  return figures.files > 0 && figures.other_cells == 0 ? 0 : 1;
}

// ---- two pictures of one art file

// The share of the RIP screen's pixels on which a RIP file's picture and a reference picture
// of ART agree (the reference snapped to the palette, as ansilove's is), then whether ART
// asks for a bright background in the window: "SHARE bright|plain".
int agree(const fs::path& art, const fs::path& rip_png, const fs::path& reference_png) {
  RgbImage ours, theirs;
  std::string error;
  if (!zux::rip2png::load_png(rip_png.c_str(), ours, error) ||
      !zux::rip2png::load_png(reference_png.c_str(), theirs, error)) {
    std::fprintf(stderr, "flat_match: %s\n", error.c_str());
    return 1;
  }
  snap_to_palette(theirs);
  std::string input = read_file(art);
  const std::vector<zux::flat::Cell> cells = zux::flat::flatten_memory(input, {}).pages.front().art;
  bool bright = std::any_of(cells.begin(), cells.end(),
                            [](const zux::flat::Cell& c) { return c.bg >= zux::BRIGHT; });
  std::printf("%.2f %s\n", agreement(ours, theirs), bright ? "bright" : "plain");
  return 0;
}

bool have_ansilove() {
  if (zux::bench::have_ansilove()) return true;
  std::fprintf(stderr, "flat_match: ansilove not found (Debian package ansilove)\n");
  return false;
}

int usage() {
  std::fprintf(stderr,
               "usage: flat_match corpus FOLDER\n       flat_match pages FOLDER\n"
               "       flat_match panels ART OUT.png\n       flat_match starts FOLDER\n"
               "       flat_match own FOLDER\n"
               "       flat_match agree ART RIP.png REFERENCE.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "starts" && argc == 3) return compare_starts(argv[2]);
  if (command == "own" && argc == 3) return compare_own(argv[2]);
  if (command == "agree" && argc == 5) return agree(argv[2], argv[3], argv[4]);
  if ((command == "corpus" || command == "panels") && !have_ansilove()) return 1;
  if (command == "corpus" && argc == 3) return compare_corpus(argv[2]);
  if (command == "pages" && argc == 3) return compare_pages(argv[2]);
  if (command == "panels" && argc == 4) return draw_panels(argv[2], argv[3]);
  return usage();
}
