// flat_match own FOLDER: every page of ansiflat --pages --rip, drawn by rip2png, against
// ansiflat's drawing of the art's own cells, before any is changed for the converter: the
// files equal on every pixel and the cells drawn otherwise, by cause; status 1 unless only
// glyphs that RIP text cannot carry are drawn otherwise.
#include <algorithm>
#include <cstdio>

#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"
#include "flatten/picture.h"

namespace zux::bench::flat_match {

static bool same_cell_pixels(const rip2png::Screen& a, const rip2png::Screen& b, int row, int col) {
  for (int y = row * CELL; y < std::min((row + 1) * CELL, rip2png::SCREEN_HEIGHT); ++y) {
    for (int x = col * CELL; x < (col + 1) * CELL; ++x) {
      if (rip2png::pixel_at(a, x, y) != rip2png::pixel_at(b, x, y)) return false;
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

// Counts the cells of one page that its RIP file draws otherwise than the art has them
// (FlatPage::art).
static void count_page(const flat::FlatPage& page, OwnFigures& figures, long& differ) {
  rip2png::Screen ours = rip_screen(page);
  rip2png::Screen theirs = flat::draw_window(page.art);
  for (int row = 0; row < flat::WINDOW_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
      if (same_cell_pixels(ours, theirs, row, col)) continue;
      ++differ;
      uint8_t glyph = flat::window_cell(page.art, row, col).glyph;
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
  const flat::FlatOptions options{.pages = true};
  for (const fs::path& file : art_files(folder)) {
    flat::FlatResult result = flat::flatten_memory(read_file(file), options);
    long differ = 0, after = figures.cells_after;
    for (const flat::FlatPage& page : result.pages) count_page(page, figures, differ);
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

}  // namespace zux::bench::flat_match
