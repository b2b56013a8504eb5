// flatten_memory: the stages in order, and the messages about what a RIP screen cannot show.
#include "flatten/flatten.h"

#include <algorithm>
#include <string>

#include "base/words.h"

namespace zux::flat {

namespace {

constexpr uint8_t ANSI_ART = 1;
// The flattened art's type: ANSI art 80 columns wide, a screen of WINDOW_ROWS rows.
constexpr SauceType FLAT_SAUCE = {ANSI_ART, {SCREEN_COLS, WINDOW_ROWS, 0}, true};

std::string range(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The last art row shown: with pages the art's last row, else the window's bottom row.
int last_row_shown(const FlatResult& result, bool pages) {
  return pages ? result.rows : std::min(result.start + WINDOW_ROWS - 1, result.rows);
}

void say_rows_left_out(FlatResult& result, bool pages) {
  if (result.start > 1 && result.start > result.rows) {
    result.messages.push_back("the art has " + std::to_string(result.rows) + " rows, so --start " +
                              std::to_string(result.start) +
                              " shows an empty screen: give a smaller --start");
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
                            " left out: a RIP screen shows " + std::to_string(WINDOW_ROWS) +
                            " rows (the last only in part); use --pages to write every row, " +
                            std::to_string(PAGE_ROWS) +
                            " to a page, or --start ROW to choose the first row shown");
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

// More bytes after the SUB than a note on the art holds are most likely what the SUB cut off:
// a file that is no art, or art with a stray SUB in it.
constexpr std::size_t MOST_AFTER_SUB = 4096;

void say_bytes_after_sub(FlatResult& result, const Flattening& f) {
  std::size_t after = f.ended_by_sub ? f.art_end - f.sub_at - 1 : 0;
  if (after <= MOST_AFTER_SUB) return;
  result.messages.push_back("the art ends at its end-of-file mark (Ctrl-Z) at byte " +
                            std::to_string(f.sub_at + 1) + ", and the " +
                            count_of(static_cast<long>(after), "byte") +
                            " after it are not read, as ANSI viewers do not read them: if they "
                            "are art, remove the Ctrl-Z");
}

// A width other than the usual one is what the artist's record asks for, but rarely what the
// artist saw.
void say_sauce_width(FlatResult& result, const Flattening& f) {
  if (f.options.width > 0 || f.sauce.width <= 0 || f.sauce.width == DEFAULT_WIDTH) return;
  result.messages.push_back("its SAUCE record gives a width of " + std::to_string(f.sauce.width) +
                            " columns, so it is read " + std::to_string(result.width) +
                            " wide: --width " + std::to_string(DEFAULT_WIDTH) + " reads it as an " +
                            std::to_string(DEFAULT_WIDTH) + "-column screen shows it");
}

void say_columns_left_out(FlatResult& result, int widest) {
  if (widest <= SCREEN_COLS) return;
  result.messages.push_back("columns " + range(SCREEN_COLS + 1, widest) +
                            " left out: a RIP screen is " + std::to_string(SCREEN_COLS) +
                            " columns wide, so callers see only the first " +
                            std::to_string(SCREEN_COLS));
}

// "1 cell blinks ... so it is", "3 cells blink ... so they are".
void say_losses(FlatResult& result, const Losses& losses) {
  auto one = [](long count, const char* singular, const char* plural) {
    return count == 1 ? singular : plural;
  };
  if (losses.blink > 0) {
    result.messages.push_back(count_of(losses.blink, "cell") +
                              one(losses.blink, " blinks", " blink") +
                              " in the art; a RIP screen cannot blink, so " +
                              one(losses.blink, "it is", "they are") + " shown steady");
  }
  if (losses.glyph > 0) {
    result.messages.push_back(
        count_of(losses.glyph, "cell") + " of the art " + one(losses.glyph, "holds", "hold") +
        " a symbol of the codes below 32 that RIP text cannot carry (such as a note or an "
        "arrow); " +
        one(losses.glyph, "it is", "they are") + " shown as the nearest symbol RIP can send");
  }
}

void say_colours_approximated(FlatResult& result, const Notes& notes) {
  auto say = [&](long count, const std::string& noun, const std::string& form) {
    if (count > 0) {
      result.messages.push_back(count_of(count, noun) + " (" + form +
                                ") beyond the 16 colours of a RIP screen: each is shown as the "
                                "nearest of the 16");
    }
  };
  say(notes.true_colour, "24-bit colour", "ESC[...t");
  say(notes.extended_colour, "256-colour or 24-bit colour", "SGR 38, 48");
}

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
    WindowCells cells = express_window(grid, first_row - 1, shown, losses);
    page.bytes = write_window(cells.flat);
    page.ice =
        std::any_of(cells.flat.begin(), cells.flat.end(), [](const Cell& c) { return c.blink; });
    page.window = std::move(cells.shown);
    page.art = std::move(cells.art);
    page.drawn_after = std::move(cells.drawn_after);
    first_row += shown;
  }
  return pages;
}

// The record a page's flattened art ends with: the art's own or, where the art has none and
// the page needs one to read back as it is, a blank one. A page needs one for its bright
// backgrounds, written as blink (the iCE flag), and where its bytes could be taken for UTF-8
// (the font name).
std::string page_sauce(const std::string& kept, const FlatPage& page) {
  Utf8Reader reader;
  check_utf8(reader, page.bytes);
  SauceMarks marks{page.ice, reads_as_utf8(reader)};
  bool needed = marks.ice || marks.cp437;
  return sauce_for(kept.empty() && needed ? blank_sauce() : kept, page.bytes.size(), FLAT_SAUCE,
                   marks);
}

// False, with the message in `result` and status 2, when an option is out of range.
bool check_options(const FlatOptions& options, FlatResult& result) {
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

void begin_flattening(Flattening& f, std::string_view tail, std::size_t input_size,
                      const FlatOptions& options) {
  f.options = options;
  begin_reading(f, tail, input_size, options.width);
}

void look_at_piece(Flattening& f, std::string_view piece) {
  look_at_piece(static_cast<Reading&>(f), piece);
}

void flatten_piece(Flattening& f, std::string_view piece) {
  read_piece(f, piece);
}

FlatResult finish_flattening(const Flattening& f) {
  const Terminal& terminal = f.terminal;
  FlatResult result;
  result.width = terminal.width;
  result.ice = terminal.ice;
  result.modern = terminal.modern;
  result.notes = terminal.notes;
  result.rows = terminal.grid.rows;
  result.start = f.options.start;
  Losses losses;
  result.pages = express_pages(terminal.grid, f.options, losses);
  for (FlatPage& page : result.pages) page.bytes += page_sauce(f.sauce.kept, page);
  result.sauce = f.sauce.kept;

  say_utf8(result, f);
  say_bytes_after_sub(result, f);
  say_sauce_width(result, f);
  say_rows_left_out(result, f.options.pages);
  say_columns_left_out(result, terminal.widest);
  if (terminal.dropped_glyphs > 0) {
    result.messages.push_back(count_of(terminal.dropped_glyphs, "character") + " below row " +
                              std::to_string(MAX_ROWS) + " left out: ansiflat reads the first " +
                              std::to_string(MAX_ROWS) +
                              " rows of art only; split the art to show the rest");
  }
  say_losses(result, losses);
  say_colours_approximated(result, terminal.notes);
  return result;
}

FlatResult flatten_memory(std::string_view input, const FlatOptions& options) {
  FlatResult refused;
  if (!check_options(options, refused)) return refused;
  Flattening f;
  begin_flattening(f, input, input.size(), options);
  read_whole(f, input);
  return finish_flattening(f);
}

}  // namespace zux::flat
