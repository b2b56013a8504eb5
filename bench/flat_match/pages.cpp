// flat_match pages FOLDER: the same over the full height of each file: every page of
// ansiflat --pages, drawn by rip2png of zux, against its band of ansilove's drawing of the
// whole art; and the share of the art rows that reach a page, beside the share on the one
// screen without --pages.
#include <algorithm>
#include <cstdio>

#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"
#include "rip2png/screen.h"

namespace zux::bench::flat_match {

// Equal pixels between the pages, each drawn at its band, and ansilove's picture, over the
// taller of the two; rows below the last page are black. `total` receives the pixels.
static long equal_over_height(const flat::FlatResult& result, const RgbImage& theirs, long& total) {
  int width = rip2png::SCREEN_WIDTH;
  int height = std::max(result.rows * CELL, theirs.height);
  total = static_cast<long>(width) * height;
  long equal = 0;
  int drawn = 0;  // the pixel rows the pages cover
  for (const flat::FlatPage& page : result.pages) {
    RgbImage ours = rip_picture(page);
    int top = (page.first_row - 1) * CELL;
    int band = std::min(flat::PAGE_ROWS * CELL, height - top);
    for (int y = 0; y < band; ++y) {
      for (int x = 0; x < width; ++x) {
        equal += rip2png::rgb_at(ours, x, y) == rip2png::rgb_at(theirs, x, top + y);
      }
    }
    drawn = std::max(drawn, top + band);
  }
  for (int y = drawn; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      equal += rip2png::rgb_at(theirs, x, y) == rip2png::EGA_PALETTE[0];
    }
  }
  return equal;
}

// The art rows whole on a page, and those on more than one.
static void count_rows_on_pages(const flat::FlatResult& result, FileFigures& f) {
  std::vector<int> pages_of_row(static_cast<std::size_t>(result.rows), 0);
  for (const flat::FlatPage& page : result.pages) {
    int last = std::min(page.first_row + flat::PAGE_ROWS - 1, result.rows);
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

static bool measure_pages(const fs::path& file, const GlyphSet& differ, const fs::path& png,
                          FileFigures& f) {
  std::string input = read_file(file);
  flat::FlatResult result = flat::flatten_memory(input, {.pages = true});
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
static void print_rows(const std::vector<FileFigures>& figures, const char* which, bool tall_only) {
  long rows = 0, on_a_page = 0, on_two = 0, on_the_screen = 0, files = 0;
  for (const FileFigures& f : figures) {
    if (tall_only && f.rows <= flat::WINDOW_ROWS) continue;
    ++files;
    rows += f.rows;
    on_a_page += f.on_a_page;
    on_two += f.on_two;
    on_the_screen += std::min(f.rows, flat::WINDOW_ROWS);
  }
  std::printf(
      "%s (%ld files, %ld rows): %.2f%% of the rows on a page (%ld on two); without "
      "--pages %.2f%% on the screen\n",
      which, files, rows, percent(on_a_page, rows), on_two, percent(on_the_screen, rows));
}

int compare_pages(const fs::path& folder) {
  std::vector<FileFigures> figures;
  if (!measure_folder(folder, "pages", measure_pages, figures)) return 1;
  std::printf("\n");
  print_rows(figures, "all files", false);
  print_rows(figures, "files taller than the screen", true);
  std::printf("equal pixels over the full height of each file:");
  print_summary(figures);
  return 0;
}

}  // namespace zux::bench::flat_match
