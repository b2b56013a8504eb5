// flatten_memory: the stages in order, and the messages about what the converter cannot show.
#include <algorithm>
#include <string>

#include "ansiflat/stages.h"
#include "ansiflat/words.h"

namespace zux::flat {

namespace {

constexpr int DEFAULT_WIDTH = 80;

// Both ends belong to the range, and a single row or column stands without a dash: 81 to 132 gives
// "81-132", 45 to 45 gives "45".
std::string range(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The last art row shown: with pages the art's last row, else the window's bottom row.
int last_row_shown(const FlatResult& result, bool pages) {
  // Start 11 in a 44-row window ends at row 54 (11 + 44 - 1), or at the art's last row if that
  // comes sooner.
  return pages ? result.rows : std::min(result.start + WINDOW_ROWS - 1, result.rows);
}

// Names the rows before --start and those below the last one shown. With 100 rows and start 11 the
// window ends at row 54, so the message says "1-10 and 55-100"; with pages only "1-10" is left
// out.
void say_rows_left_out(FlatResult& result, bool pages) {
  // A start beyond the art is said on its own, since the ranges below would name rows the art does
  // not have. The test for start > 1 keeps empty art read from row 1 out of this message.
  if (result.start > 1 && result.start > result.rows) {
    result.messages.push_back("the art has " + std::to_string(result.rows) + " rows, so --start " +
                              std::to_string(result.start) + " leaves the window empty");
    return;
  }
  int last_shown = last_row_shown(result, pages);
  std::string left_out;
  if (result.start > 1) left_out = range(1, result.start - 1);
  if (last_shown < result.rows) {
    left_out += (left_out.empty() ? "" : " and ") + range(last_shown + 1, result.rows);
  }
  if (left_out.empty()) return;
  result.messages.push_back("rows " + left_out + " of " + std::to_string(result.rows) +
                            " left out: the RIP screen shows " + std::to_string(WINDOW_ROWS) +
                            " rows (the last in part); --pages writes every row on pages of " +
                            std::to_string(PAGE_ROWS) + ", --start ROW picks the first row shown");
}

void say_utf8(FlatResult& result, const Flattening& f) {
  if (!f.utf8) return;
  result.messages.push_back("read as UTF-8: " + count_of(f.decoder.with_form, "character") +
                            " beyond ASCII drawn as the CP437 characters they stand for");
  if (f.decoder.without_form > 0) {
    result.messages.push_back(count_of(f.decoder.without_form, "character") +
                              " with no CP437 form drawn as \"?\"");
  }
}

// A width other than the usual one is what the artist's record asks for, but rarely what the
// artist saw.
void say_sauce_width(FlatResult& result, const Flattening& f) {
  // Speaks only when the record's width decided the reading: --width overrides it, 0 means the
  // record gives none, and 80 changes nothing.
  if (f.options.width > 0 || f.sauce.width <= 0 || f.sauce.width == DEFAULT_WIDTH) return;
  // Both widths are named because they can differ: begin_flattening cuts the record's width to
  // MAX_WIDTH.
  result.messages.push_back("its SAUCE record gives a width of " + std::to_string(f.sauce.width) +
                            " columns, so it is read " + std::to_string(result.width) +
                            " wide: --width " + std::to_string(DEFAULT_WIDTH) + " reads it as an " +
                            std::to_string(DEFAULT_WIDTH) + "-column screen shows it");
}

void say_columns_left_out(FlatResult& result, int widest) {
  // `widest` counts columns past the grid's too, so columns that were never stored can still be
  // reported here.
  if (widest <= SCREEN_COLS) return;
  result.messages.push_back("columns " + range(SCREEN_COLS + 1, widest) +
                            " left out: the RIP screen is " + std::to_string(SCREEN_COLS) +
                            " columns (" + std::to_string(SCREEN_WIDTH) + " pixels) wide");
}

void say_losses(FlatResult& result, const Losses& losses) {
  auto say = [&](long count, const std::string& noun, const std::string& what) {
    if (count > 0) result.messages.push_back(count_of(count, noun) + " " + what);
  };
  say(losses.bright_background, "cell",
      "with a bright background drawn on its normal colour: the converter's bars have the "
      "eight normal colours");
  say(losses.blink, "blinking cell", "drawn steady: the converter has no blink");
  say(losses.last_column, "cell",
      "of column 80 drawn on black: the converter's bars stop at the left edge of column 80");
  say(losses.glyph, "glyph", "drawn as the nearest one the converter's text can hold");
}

void say_colours_approximated(FlatResult& result, const Notes& notes) {
  auto say = [&](long count, const std::string& noun, const std::string& form) {
    if (count > 0) {
      result.messages.push_back(count_of(count, noun) + " (" + form +
                                ") drawn as the nearest of the converter's sixteen colours");
    }
  };
  // These counts come from the terminal's notes, gathered while the art is read, so they count
  // sequences and not the cells that show them.
  say(notes.true_colour, "24-bit colour sequence", "ESC[...t");
  say(notes.extended_colour, "256-colour or 24-bit SGR colour", "38, 48");
}

// Rounds up, so a part page counts as a page: at 43 rows a page, 86 rows give 2 pages and 87 give
// (87 + 42) / 43 = 3. At least one page comes back, even when the start lies beyond the art and
// `rows_paged` is zero or negative.
int page_count(int rows, const FlatOptions& options) {
  if (!options.pages) return 1;
  int rows_paged = rows - (options.start - 1);
  return std::max(1, (rows_paged + PAGE_ROWS - 1) / PAGE_ROWS);
}

// Each page from the row after the last page's, with the last screen row blank; without
// pages, the one window of WINDOW_ROWS rows from `start`.
std::vector<FlatPage> express_pages(const Grid& grid, const FlatOptions& options, Losses& losses) {
  int shown = options.pages ? PAGE_ROWS : WINDOW_ROWS;
  std::vector<FlatPage> pages(static_cast<std::size_t>(page_count(grid.rows, options)));
  int first_row = options.start;
  for (FlatPage& page : pages) {
    page.first_row = first_row;
    // Rows are counted from 1 in the options and from 0 in the grid. The same `losses` goes to
    // every page, so the messages give totals for the art.
    page.window = express_window(grid, first_row - 1, shown, losses);
    page.bytes = write_window(page.window);
    first_row += shown;
  }
  return pages;
}

// False, with the message in `result` and status 2, when an option is out of range.
bool check_options(const FlatOptions& options, FlatResult& result) {
  // Both options are checked before returning, so a call with two bad values gets both messages.
  bool in_range = true;
  if (options.width < 0 || options.width > MAX_WIDTH) {
    result.messages.push_back("the width must lie in 1.." + std::to_string(MAX_WIDTH));
    in_range = false;
  }
  if (options.start < 1 || options.start > MAX_ROWS) {
    result.messages.push_back("the start row must lie in 1.." + std::to_string(MAX_ROWS));
    in_range = false;
  }
  if (!in_range) result.status = 2;
  return in_range;
}

}  // namespace

// Begins the two passes over an input. The order is begin_flattening, look_at_piece for each
// piece, start_reading, flatten_piece for the same pieces again, then finish_flattening. `tail` is
// the end of the input and `input_size` the size of all of it, so the SAUCE record is known before
// the first piece is read.
void begin_flattening(Flattening& f, std::string_view tail, std::size_t input_size,
                      const FlatOptions& options) {
  Sauce sauce = read_sauce(tail, input_size);
  f.options = options;
  f.sauce = sauce;
  Terminal& t = f.terminal;
  // The option wins over the record, and the record over the default. A record's width of 5000 is
  // read as 4096, and one of 0 gives 80.
  t.width = options.width > 0 ? options.width
            : sauce.width > 0 ? std::min(sauce.width, MAX_WIDTH)
                              : DEFAULT_WIDTH;
  t.ice = sauce.ice;
  t.notes.unmarked_sauce = sauce.present;  // until a SUB comes before the record
  // Cells right of the RIP screen are not stored, however wide the terminal is.
  t.grid.cols = std::min(t.width, SCREEN_COLS);
  f.art_end = sauce.present ? sauce.art_end : input_size;
}

namespace {

// The art in the next piece, and where the art now stands.
std::string_view next_art(Flattening& f, std::string_view piece) {
  // `read` counts the art bytes this pass has taken. With `art_end` at 1000 and 900 read, a piece
  // of 200 bytes is cut to 100. The comparison keeps the unsigned subtraction from wrapping once
  // the end is passed.
  piece = piece.substr(0, f.art_end > f.read ? f.art_end - f.read : 0);
  // Searched after the cut, so a SUB inside the record or its comments does not count as the end
  // of the art.
  std::size_t sub = piece.find(SUB);
  f.ended = sub != std::string_view::npos;
  if (f.ended) f.terminal.notes.unmarked_sauce = 0;
  // Without a SUB, `sub` is npos and substr keeps the whole piece.
  piece = piece.substr(0, sub);
  f.read += piece.size();
  f.ended = f.ended || f.read >= f.art_end;
  return piece;
}

}  // namespace

// The first pass: it goes through next_art as the second does, so bytes after the art have no say
// in whether the art is UTF-8.
void look_at_piece(Flattening& f, std::string_view piece) {
  if (!f.ended) check_utf8(f.looked, next_art(f, piece));
}

// Settles the encoding from the whole first pass, before any byte reaches the terminal, then
// rewinds the count and the end mark that next_art left. Without the reset, flatten_piece would
// return at once.
void start_reading(Flattening& f) {
  f.utf8 = reads_as_utf8(f.looked);
  f.read = 0;
  f.ended = false;
}

// The terminal and the decoder live in `f`, so the cursor, colours and counts at the end of one
// piece carry on into the next.
void flatten_piece(Flattening& f, std::string_view piece) {
  if (f.ended) return;
  std::string_view art = next_art(f, piece);
  if (f.utf8) {
    interpret(f.terminal, decode_utf8(f.decoder, art));
  } else {
    interpret(f.terminal, art);
  }
}

FlatResult finish_flattening(const Flattening& f) {
  const Terminal& terminal = f.terminal;
  FlatResult result;
  result.width = terminal.width;
  result.ice = terminal.ice;
  result.notes = terminal.notes;
  result.rows = terminal.grid.rows;
  result.start = f.options.start;
  // express_pages fills this, so it must run before say_losses.
  Losses losses;
  result.pages = express_pages(terminal.grid, f.options, losses);
  for (FlatPage& page : result.pages) {
    // The size passed is that of the page's art alone, taken before the record is appended.
    page.bytes += sauce_for(f.sauce.kept, page.bytes.size(), FLAT_SAUCE);
  }
  result.sauce = f.sauce.kept;

  say_utf8(result, f);
  say_sauce_width(result, f);
  say_rows_left_out(result, f.options.pages);
  say_columns_left_out(result, terminal.widest);
  if (terminal.dropped_glyphs > 0) {
    result.messages.push_back(count_of(terminal.dropped_glyphs, "glyph") + " below row " +
                              std::to_string(MAX_ROWS) + " dropped: at most " +
                              std::to_string(MAX_ROWS) + " rows are held");
  }
  say_losses(result, losses);
  say_colours_approximated(result, terminal.notes);
  return result;
}

// The whole input serves as the tail and as the single piece of both passes. Options out of range
// return early with status 2 and the messages, before anything is read.
FlatResult flatten_memory(std::string_view input, const FlatOptions& options) {
  FlatResult refused;
  if (!check_options(options, refused)) return refused;
  Flattening f;
  begin_flattening(f, input, input.size(), options);
  look_at_piece(f, input);
  start_reading(f);
  flatten_piece(f, input);
  return finish_flattening(f);
}

}  // namespace zux::flat
