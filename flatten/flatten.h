// Flattening: art read as a terminal reads it (art/art.h), written back, page by page, as ANSI
// in the small subset that zux draws exactly, with messages about what the converter cannot
// show. Everything here works on bytes in memory; ansiflat's command line does the file work.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "flatten/window.h"

namespace zux::flat {

// PAGE_ROWS: the whole art rows that a page shows. The screen's last row, of which only the
// top 6 pixel rows show, is left blank on pages, so that every art row is whole on one page.
constexpr int PAGE_ROWS = WINDOW_ROWS - 1;

struct FlatOptions {
  int width = 0;       // 0: the SAUCE width where the record gives one, else 80
  int start = 1;       // the first art row of the window, counted from 1
  bool pages = false;  // every art row from `start` on, PAGE_ROWS to a page, not one window
};

struct FlatPage {
  int first_row = 1;  // the art row at the top of the page, counted from 1
  std::string bytes;  // the flattened art of the page
  // The page as its RIP file draws it (window_cell reads it), every cell in its own colours.
  std::vector<Cell> window = std::vector<Cell>(WINDOW_ROWS * SCREEN_COLS);
  // The cells of `window`, by index, that the flattened art cannot have zux draw: a bright
  // background behind a glyph that no exchange of colours draws on a normal one, and a
  // background in column 80, which zux's bars stop short of. The flattened art carries them
  // as a viewer reading iCE colours draws them (a bright background as blink on its normal
  // colour), and the RIP file draws them after zux's drawing (rip_file).
  std::vector<int> drawn_after;
  // The page as the art has it, before any cell is changed for the converter: what an ANSI
  // viewer shows, cell by cell, in the same rows and columns as `window`.
  std::vector<Cell> art = std::vector<Cell>(WINDOW_ROWS * SCREEN_COLS);
  // The flattened art has blink, for bright backgrounds to be read as iCE colours: its SAUCE
  // record, where the art has one, says so.
  bool ice = false;
};

// What flatten_memory and the command line's flatten_file return for one input.
struct FlatResult {
  int status = 0;  // 0, or 2 when an option is out of range (the message says which)
  // One line each, without "ansiflat:" or a line end: what the converter cannot show and
  // what was drawn in its place, with counts.
  std::vector<std::string> messages;
  // The art's SAUCE record with its comments, or "" where it has none; each page's flattened
  // art ends with it, after a SUB, its type and size made those of the page.
  std::string sauce;
  int width = 80;    // the screen width the art was read with
  int rows = 0;      // the rows the art uses (at most MAX_ROWS)
  int start = 1;     // the first art row of the window
  bool ice = false;  // the SAUCE record asks for blink as a bright background
  // The art was made for a modern terminal (made_for_modern) and read as one reads it: a full
  // row wraps only when the next glyph comes, and clearing the screen leaves the cursor.
  bool modern = false;
  Notes notes;
  // Every page in order: exactly one without FlatOptions::pages, and none when `status` is 2.
  // Art of at most PAGE_ROWS rows has one page, the same with pages as without.
  std::vector<FlatPage> pages;
};

// Flattens a whole input held in memory, SAUCE record included, under `options`.
FlatResult flatten_memory(std::string_view input, const FlatOptions& options);

// Flattening an input read in pieces (Reading), under the options: the pages of its window
// and the messages about what the converter cannot show.
struct Flattening : Reading {
  FlatOptions options;
};

// The options must be in range, as flatten_memory and the command line check them.
void begin_flattening(Flattening& f, std::string_view tail, std::size_t input_size,
                      const FlatOptions& options);
void look_at_piece(Flattening& f, std::string_view piece);
void flatten_piece(Flattening& f, std::string_view piece);
FlatResult finish_flattening(const Flattening& f);

}  // namespace zux::flat
