// Flattening: the bytes written, the nearest cells the converter can show, the messages, and
// the picture, checked against rip2png's drawing of zux's output and against ansilove.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/tests/sauce.h"
#include "bench/ansilove_drawing.h"
#include "bench/read_file.h"
#include "bench/sheet.h"
#include "driver/driver.h"
#include "flatten/check.h"
#include "flatten/picture.h"
#include "flatten/tests/pieces.h"
#include "flatten/window.h"
#include "rip2png/rgb_image.h"

namespace zux::flat {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using bench::read_file;

std::vector<fs::path> files_in(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> golden_inputs() {
  std::vector<fs::path> inputs;
  for (const fs::path& c : std::vector<fs::path>(fs::directory_iterator(ZUX_GOLDEN_CASES), {})) {
    if (fs::is_directory(c / "in")) {
      for (const fs::path& input : files_in(c / "in")) inputs.push_back(input);
    }
  }
  return inputs;
}

// The cell at `row` and `col`, counted from 1, of the one window.
const Cell& shown(const FlatResult& r, int row, int col) {
  return window_cell(r.pages.front().window, row - 1, col - 1);
}

std::string all_messages(const FlatResult& r) {
  std::string text;
  for (const std::string& m : r.messages) text += m + "\n";
  return text;
}

// ---- the bytes written

// Every flattened file begins by setting black on black and erasing the screen.
const std::string CLEAN = "\x1b[0;30;40m\x1b[2J";

TEST(Writer, CoversTheLeaksOfTheBarsWithBlackCells) {
  // The blue bar under AB reaches into the cell after B and two pixel rows into row 2.
  EXPECT_EQ(flatten_memory("\x1b[44mAB", {}).pages.front().bytes,
            CLEAN + "\x1b[0;22;37;44m\x1b[1;1HAB\x1b[0;22;37;40m\x1b[1;3H \x1b[2;1H  ");
}

// Without those black cells zux's drawing shows the leaks, into the cell after B and into the
// cells below A and B.
TEST(Writer, CoversEveryLeakThatWouldShowInTheDrawing) {
  FlatResult r = flatten_memory("\x1b[44mAB", {});
  ASSERT_EQ(drawing_fault(r.pages.front()), "");
  struct Uncovered {
    std::string cover;
    std::string fault;
  };
  const std::string blue = ", zux's RIP file draws 1";
  const Uncovered cases[] = {
      {"\x1b[1;3H ", "pixel (16, 0) of cell row 1, column 3: the window has colour 0" + blue},
      {"\x1b[2;1H  ", "pixel (0, 8) of cell row 2, column 1: the window has colour 0" + blue},
  };
  for (const Uncovered& c : cases) {
    FlatPage uncovered = r.pages.front();
    std::size_t at = uncovered.bytes.find(c.cover);
    ASSERT_NE(at, std::string::npos) << c.cover;
    uncovered.bytes.erase(at, c.cover.size());
    EXPECT_EQ(drawing_fault(uncovered), c.fault) << uncovered.bytes;
  }
}

// Escaped by the converter, each of them one column, they stay inside their run, and zux
// draws the window.
TEST(Writer, KeepsBackslashesBarsAndExclamationMarksInTheirRun) {
  FlatPage page = flatten_memory("\x1b[44ma\\b!c|d\\\\e", {}).pages.front();
  EXPECT_EQ(page.bytes.substr(0, page.bytes.find("\x1b[0;22;37;40m", CLEAN.size())),
            CLEAN + "\x1b[0;22;37;44m\x1b[1;1Ha\\b!c|d\\\\e");
  EXPECT_EQ(drawing_fault(page), "");
}

TEST(Writer, WritesABarAsItIs) {
  EXPECT_EQ(flatten_memory("a|b", {}).pages.front().bytes, CLEAN + "\x1b[0;22;37;40m\x1b[1;1Ha|b");
}

TEST(Writer, SkipsBlankBlackCellsAndKeepsOneColourARun) {
  EXPECT_EQ(flatten_memory("\x1b[1;31mA \x1b[32mB\x1b[5;1H\x1b[33m   C", {}).pages.front().bytes,
            CLEAN + "\x1b[1;31;40m\x1b[1;1HA\x1b[1;32;40m\x1b[1;3HB\x1b[1;33;40m\x1b[5;4HC");
}

TEST(Writer, ErasesTheScreenEvenForEmptyArt) {
  EXPECT_EQ(flatten_memory("", {}).pages.front().bytes, CLEAN);
}

// ---- the nearest cell the converter shows

struct NearestCase {
  const char* name = "";
  std::string input;
  int col = 1;
  Cell cell;
  const char* message = "";  // empty: exact, no message at all
};

constexpr uint8_t FULL = 0xDB, UPPER = 0xDF;

const std::vector<NearestCase> NEAREST = {
    {"a bright blank is a block", with_sauce("\x1b[5;44m ", 80, true), 1, {FULL, 12, 0}},
    {"a half block on bright swaps its colours",
     with_sauce("\x1b[5;31;44m\xdc", 80, true),
     1,
     {UPPER, 12, 1}},
    {"bright on bright keeps its background", "\x1b[1;31;104mA", 1, {'A', 9, 12}},
    {"blink is drawn steady", "\x1b[5;32mA", 1, {'A', 2, 0}, "1 cell blinks in the art"},
    {"column 80 blank is a block", "\x1b[1;80H\x1b[44m ", 80, {FULL, 4, 0}},
    {"column 80 black half block swaps", "\x1b[1;80H\x1b[30;44m\xdc", 80, {UPPER, 4, 0}},
    {"column 80 keeps other backgrounds", "\x1b[1;80H\x1b[31;44mA", 80, {'A', 1, 4}},
    {"a bar stays a bar", "\x1b[1;33;41m|", 1, {'|', 11, 1}},
    {"NUL draws nothing", "\x1b[44m\x00"s, 1, {' ', 7, 0}},
};

void PrintTo(const NearestCase& c, std::ostream* os) {
  *os << c.name;
}

class Nearest : public testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, IsShownExactlyOrReported) {
  const NearestCase& c = GetParam();
  FlatResult r = flatten_memory(c.input, {});
  const Cell& cell = shown(r, 1, c.col);
  EXPECT_EQ(+cell.glyph, +c.cell.glyph);
  EXPECT_EQ(+cell.fg, +c.cell.fg);
  EXPECT_EQ(+cell.bg, +c.cell.bg);
  if (*c.message == '\0') {
    EXPECT_TRUE(r.messages.empty()) << all_messages(r);
  } else {
    ASSERT_EQ(r.messages.size(), 1u) << all_messages(r);
    EXPECT_EQ(r.messages[0].rfind(c.message, 0), 0u) << r.messages[0];
  }
  EXPECT_EQ(drawing_fault(r.pages.front()), "");
}

INSTANTIATE_TEST_SUITE_P(Cells, Nearest, testing::ValuesIn(NEAREST));

// Glyphs of bytes that the converter's text cannot carry get stand-ins; those it escapes
// travel as they are. Most such bytes are controls to the terminal, so the grid is filled here.
TEST(StandIns, ReplaceOnlyTheGlyphsTextCannotCarry) {
  struct StandIn {
    uint8_t glyph, drawn;
    long lost;
  };
  const StandIn cases[] = {
      {0x00, ' ', 0},  {0x08, FULL, 1}, {0x09, 'o', 1}, {0x0A, FULL, 1}, {0x0D, 0x0E, 1},
      {0x1A, 0x10, 1}, {0x1B, 0x11, 1}, {'|', '|', 0},  {'\\', '\\', 0}, {'!', '!', 0},
  };
  for (const StandIn& c : cases) {
    SCOPED_TRACE(+c.glyph);
    Grid grid{SCREEN_COLS, 1, std::vector<Cell>(SCREEN_COLS)};
    grid.cells[0].glyph = c.glyph;
    Losses losses;
    std::vector<Cell> window = express_window(grid, 0, WINDOW_ROWS, losses).shown;
    EXPECT_EQ(+window[0].glyph, +c.drawn);
    EXPECT_EQ(losses.glyph, c.lost);
  }
}

// ---- the window and the messages

std::string rows_of(int count) {
  std::string art;
  for (int i = 1; i <= count; ++i) art += "row " + std::to_string(i) + "\r\n";
  return art;
}

TEST(Window, SaysWhichRowsAreLeftOutAndHowToPickOthers) {
  FlatResult r = flatten_memory(rows_of(60), {});
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].rfind("rows 45-60 of 60 left out", 0), 0u) << r.messages[0];
  EXPECT_NE(r.messages[0].find("--start ROW"), std::string::npos);

  r = flatten_memory(rows_of(60), {.start = 10});
  EXPECT_EQ(shown(r, 1, 5).glyph, '1');  // "row 10"
  EXPECT_EQ(shown(r, 1, 6).glyph, '0');
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].rfind("rows 1-9 and 54-60 of 60 left out", 0), 0u) << r.messages[0];

  r = flatten_memory(rows_of(60), {.start = 100});
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_NE(r.messages[0].find("empty"), std::string::npos) << r.messages[0];
}

TEST(Window, SaysWhichColumnsAreLeftOut) {
  FlatResult r = flatten_memory("\x1b[1;90HX", {.width = 100});
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].rfind("columns 81-90 left out", 0), 0u) << r.messages[0];
}

TEST(Window, SaysWhatIsDroppedBelowTheRowsHeld) {
  FlatResult r = flatten_memory(rows_of(MAX_ROWS + 2), {});
  EXPECT_NE(all_messages(r).find("characters below row 10000 left out"), std::string::npos)
      << all_messages(r);
}

TEST(Window, SaysHowManyColoursAreDrawnAsTheNearestOfTheSixteen) {
  FlatResult r = flatten_memory("\x1b[1;255;85;85tA\x1b[38;5;3mB\x1b[48;2;1;2;3;38;5mC", {});
  EXPECT_EQ(shown(r, 1, 1).fg, 9);
  EXPECT_EQ(shown(r, 1, 2).fg, 3);
  ASSERT_EQ(r.messages.size(), 2u) << all_messages(r);
  EXPECT_EQ(r.messages[0],
            "1 24-bit colour (ESC[...t) beyond the 16 colours of a RIP screen: each is shown as "
            "the nearest of the 16");
  EXPECT_EQ(r.messages[1],
            "2 256-colour or 24-bit colours (SGR 38, 48) beyond the 16 colours of a RIP screen: "
            "each is shown as the nearest of the 16");
}

// A page keeps the art's own cells, 24-bit colours and all, drawn as a terminal of today
// draws them; what the RIP file shows has the nearest of the sixteen.
TEST(Window, KeepsTheArtsOwnCellsBesideWhatTheRipFileShows) {
  FlatResult r = flatten_memory("\x1b[38;2;200;100;50;48;2;10;20;30m\xdc", {});
  const FlatPage& page = r.pages.front();
  EXPECT_EQ(page.art[0].fg_rgb, 0xC86432u);
  EXPECT_EQ(page.art[0].bg_rgb, 0x0A141Eu);
  EXPECT_EQ(page.window[0].fg_rgb, NO_RGB);
  EXPECT_EQ(page.window[0].bg_rgb, NO_RGB);
  EXPECT_EQ(page.art[1], page.window[1]);
  // The lower half block: its top row unlit, its bottom row lit.
  rip2png::RgbImage art = draw_art(page.art);
  EXPECT_EQ(rip2png::rgb_at(art, 0, 0), 0x0A141Eu);
  EXPECT_EQ(rip2png::rgb_at(art, 7, 7), 0xC86432u);
  EXPECT_EQ(rip2png::rgb_at(art, 8, 0),
            rip2png::rgb_at(screen_image(draw_window(page.window)), 8, 0));
}

// An option out of range is refused with status 2 and the message naming it, and nothing is
// flattened; the options at the ends of their ranges are taken.
TEST(Window, RefusesOptionsOutOfRange) {
  const std::string width = "the width must lie in 1.." + std::to_string(MAX_WIDTH);
  const std::string start = "the start row must lie in 1.." + std::to_string(MAX_ROWS);
  struct Case {
    FlatOptions options;
    std::vector<std::string> messages;
  };
  const Case refused[] = {
      {{.width = -1}, {width}},
      {{.width = MAX_WIDTH + 1}, {width}},
      {{.start = 0}, {start}},
      {{.start = MAX_ROWS + 1}, {start}},
      {{.width = -1, .start = 0}, {width, start}},
  };
  for (const Case& c : refused) {
    FlatResult r = flatten_memory("A", c.options);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.messages, c.messages);
    EXPECT_TRUE(r.pages.empty());
  }
  for (FlatOptions taken :
       {FlatOptions{.width = MAX_WIDTH, .start = 1}, FlatOptions{.width = 1, .start = MAX_ROWS}}) {
    FlatResult r = flatten_memory("A", taken);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.pages.size(), 1u);
  }
  FlatResult r = flatten_memory("A", {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(shown(r, 1, 1).glyph, 'A');
}

// ---- the notes, in the words of a sysop

struct NoteCase {
  const char* name = "";
  std::string input;
  FlatOptions options;
  const char* note = "";
};

const std::vector<NoteCase> NOTES = {
    {"one blinking cell",
     "\x1b[5mA",
     {},
     "1 cell blinks in the art; a RIP screen cannot blink, so it is shown steady"},
    {"blinking cells",
     "\x1b[5mABC",
     {},
     "3 cells blink in the art; a RIP screen cannot blink, so they are shown steady"},
    {"rows below the screen",
     std::string(50, '\n') + "A",
     {},
     "rows 45-51 of 51 left out: a RIP screen shows 44 rows (the last only in part); use --pages "
     "to write every row, 43 to a page, or --start ROW to choose the first row shown"},
    {"columns beyond 80",
     "\x1b[1;85HX",
     {90, 1},
     "columns 81-85 left out: a RIP screen is 80 columns wide, so callers see only the first 80"},
    {"a 256-colour",
     "\x1b[38;5;200mA",
     {},
     "1 256-colour or 24-bit colour (SGR 38, 48) beyond the 16 colours of a RIP screen: each is "
     "shown as the nearest of the 16"},
    {"much after the end-of-file mark",
     "AB\x1a" + std::string(5000, 'x'),
     {},
     "the art ends at its end-of-file mark (Ctrl-Z) at byte 3, and the 5000 bytes after it are "
     "not read, as ANSI viewers do not read them: if they are art, remove the Ctrl-Z"},
    {"a note after the end-of-file mark needs no note", "AB\x1a" + std::string(4096, 'x'), {}, ""},
    {"bright backgrounds and column 80 need no note",
     "\x1b[1;31;104mA\x1b[1;80H\x1b[44;33mZ",
     {},
     ""},
};

void PrintTo(const NoteCase& c, std::ostream* os) {
  *os << c.name;
}

class Notes : public testing::TestWithParam<NoteCase> {};

TEST_P(Notes, SayWhatTheCallerSeesInPlainWords) {
  const NoteCase& c = GetParam();
  FlatResult r = flatten_memory(c.input, c.options);
  if (*c.note == '\0') {
    EXPECT_TRUE(r.messages.empty()) << all_messages(r);
    return;
  }
  ASSERT_EQ(r.messages.size(), 1u) << all_messages(r);
  EXPECT_EQ(r.messages[0], c.note);
  EXPECT_EQ(r.messages[0].find("converter"), std::string::npos) << r.messages[0];
}

INSTANTIATE_TEST_SUITE_P(Art, Notes, testing::ValuesIn(NOTES));

// ---- the wrap at the end of a row

struct WrapCase {
  const char* name = "";
  std::string input;
  int row = 1;  // where the Y lands
  int col = 1;
  bool modern = false;
};

const std::string FULL_ROW(SCREEN_COLS, 'x');

const std::vector<WrapCase> WRAPS = {
    {"classic art: a line end after a full row adds a blank row", FULL_ROW + "\r\nY", 3, 1},
    {"modern art: a line end after a full row adds none", "\x1b[91m" + FULL_ROW + "\r\nY", 2, 1,
     true},
    {"modern art: the next glyph wraps", "\x1b[38;5;1m" + FULL_ROW + "Y", 2, 1, true},
    {"modern art: a move ends the wrap", "\x1b[100m" + FULL_ROW + "\x1b[2DY", 1, 78, true},
    {"modern however late it says so", FULL_ROW + "\r\nY\x1b]0;title\x07", 2, 1, true},
    {"classic art: clearing the screen homes the cursor", "\x1b[5;5H\x1b[2JY", 1, 1},
    {"modern art: clearing the screen leaves the cursor", "\x1b[97m\x1b[5;5H\x1b[2JY", 5, 5, true},
    {"24-bit colours of ESC[...t keep the DOS convention", "\x1b[1;9;9;9t" + FULL_ROW + "\r\nY", 3,
     1},
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, FollowsTheTerminalTheArtWasMadeFor) {
  const WrapCase& c = GetParam();
  FlatResult r = flatten_memory(c.input, {});
  EXPECT_EQ(r.modern, c.modern);
  EXPECT_EQ(shown(r, c.row, c.col).glyph, 'Y');
  EXPECT_EQ(drawing_fault(r.pages.front()), "");
}

INSTANTIATE_TEST_SUITE_P(Art, Wrap, testing::ValuesIn(WRAPS));

// ---- the properties: the subset, the same picture, and nothing changes a second time

void expect_flat_and_exact(const std::string& input, const std::string& label) {
  SCOPED_TRACE(label);
  FlatResult r = flatten_memory(input, {});
  const FlatPage& page = r.pages.front();
  EXPECT_EQ(subset_fault(page.bytes), "");
  EXPECT_EQ(drawing_fault(page), "");
  // Read as a viewer reading iCE colours reads it: blink is a bright background.
  FlatResult again = flatten_memory(as_ice_viewer_reads(page.bytes), {});
  EXPECT_EQ(art_part(again.pages.front().bytes), art_part(page.bytes))
      << "flattening the flattened art changed it";
  EXPECT_TRUE(draw_window(again.pages.front().window).pixels == draw_window(page.window).pixels)
      << "the flattened art, read with iCE colours, draws otherwise";
  EXPECT_TRUE(again.messages.empty()) << all_messages(again);
}

TEST(Properties, HoldForEveryGoldenInput) {
  std::vector<fs::path> inputs = golden_inputs();
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    expect_flat_and_exact(read_file(input), input.string());
    EXPECT_EQ(zux::convert_memory(flatten_memory(read_file(input), {}).pages.front().bytes).status,
              0)
        << input;
  }
}

TEST(Properties, HoldForTheFixtures) {
  for (const fs::path& fixture : files_in(ANSIFLAT_FIXTURES)) {
    expect_flat_and_exact(read_file(fixture), fixture.string());
  }
}

TEST(Properties, HoldForHostileInput) {
  const std::vector<std::string> inputs = {
      "\x1b[44m" + std::string(200, '\\'),
      "\x1b[41m" + std::string(100, '|') + std::string(100, '!'),
      "\x1b[1;5;7;8;104m\x1b[1;80H\xdc\xdb \x1b[44;30m\xdc",
      "\x1b[45m\x1b[44;79H  \x1b[1;1H\x1b[2J\x1b[46mX\x1b[44;80HY",
      "\x00\x1b\x1b[\x1b[9999999999;-5H\x1b[;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;m\x0d\x0a\x09\x08"s,
      std::string("\x1b]unterminated"),
      // Flattened, the text puts "SAUCE00" exactly 128 bytes before the end.
      "SAUCE00" + std::string(115, 'x'),
      "\x1b[38;5;196;48;5;231mA\x1b[0;255;255;255t\x1b[1;0;0;0tB\x1b[38;2;99999;0;0;48;5mC",
  };
  for (const std::string& input : inputs) expect_flat_and_exact(input, input);
}

// Art that draws the same from any start needs both halves of the start it is written with:
// without the erase the screen before it shows through, and without black on black the
// bright white text is drawn in whatever colour the terminal was drawing in.
TEST(Properties, NeedTheStartThatErasesAndSetsTheColours) {
  FlatPage page = flatten_memory("\x1b[1;37mbright\x1b[0;44m blue", {}).pages.front();
  ASSERT_EQ(drawing_fault(page), "");
  const std::string erase = "\x1b[2J";
  const std::size_t erase_at = CLEAN_START.find(erase);
  ASSERT_NE(erase_at, std::string::npos);
  FlatPage no_erase = page, no_colours = page;
  no_erase.bytes.erase(erase_at, erase.size());
  no_colours.bytes.erase(0, erase_at);
  for (const FlatPage* cut : {&no_erase, &no_colours}) {
    std::string fault = drawing_fault(*cut);
    EXPECT_NE(fault.find("from a hostile start"), std::string::npos) << cut->bytes << ": " << fault;
  }
}

// ---- reading in pieces

FlatResult flatten_in_pieces(const std::string& input, std::size_t piece_size) {
  return finish_flattening(read_in_pieces(input, piece_size));
}

TEST(Pieces, GiveWhatTheWholeInputGives) {
  std::vector<std::string> inputs = {
      "\x1b[1;33;44mAB\x1b[3;5H\x1b]0;title\x07C\x1b[MCDE\x0e"
      "D\x1bP\x1b\x1b\\E\x1b(BF",
      with_sauce("\x1b[5;44m  \x1b[38;5;1mX", 40, true) + "after",
      "A" + sauce_comments() + sauce_record(0, false, 1),
      "\xE2\x96\x88\xE2\x94\x80\xE2\x98\xBA\xE2\x96\x88 UTF-8",
      // Read as modern art only from its last piece on.
      FULL_ROW + "\r\nY\x1b[91mZ",
  };
  for (const fs::path& fixture : files_in(ANSIFLAT_FIXTURES)) inputs.push_back(read_file(fixture));
  for (const std::string& input : inputs) {
    FlatResult whole = flatten_memory(input, {});
    for (std::size_t piece_size : {1, 2, 7}) {
      FlatResult pieces = flatten_in_pieces(input, piece_size);
      EXPECT_EQ(pieces.pages.front().bytes, whole.pages.front().bytes)
          << "pieces of " << piece_size;
      EXPECT_EQ(pieces.messages, whole.messages) << "pieces of " << piece_size;
    }
  }
}

// Renderers that take no SAUCE record for the end of the art draw it where no SUB ends the art
// before it.
TEST(Pieces, NoteASauceRecordWithNoSubBeforeIt) {
  struct Case {
    std::string input;
    long unmarked;
  };
  const Case cases[] = {
      {"A", 0},
      {"A\x1a" + sauce_record(80, false), 0},
      {"A\x1aZ" + sauce_comments() + sauce_record(80, false, 1), 0},
      {"A" + sauce_record(80, false), 1},
      {"A" + sauce_comments() + sauce_record(80, false, 1), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(flatten_memory(c.input, {}).notes.unmarked_sauce, c.unmarked) << c.input;
    for (std::size_t piece_size : {1, 7}) {
      EXPECT_EQ(flatten_in_pieces(c.input, piece_size).notes.unmarked_sauce, c.unmarked)
          << c.input << ", in pieces of " << piece_size;
    }
  }
}

// ---- the same picture as ansilove draws

// ansilove reads the art with the width and iCE flag the flattener read it with.
rip2png::RgbImage ansilove_picture(const fs::path& art, const FlatResult& read_as,
                                   const fs::path& png) {
  rip2png::RgbImage image;
  std::string error;
  if (!bench::ansilove_png(art, read_as.width, read_as.ice, png, image, error)) {
    ADD_FAILURE() << error;
  }
  return image;
}

// A viewer draws the flattened art as the RIP screen shows it: bold ends where the
// converter's bold ends, at the reset that comes before the colours.
TEST(Ansilove, DrawsTheFlattenedArtAsZuxDrawsIt) {
  ASSERT_TRUE(bench::have_ansilove()) << "this test needs ansilove (Debian package ansilove)";
  fs::path work = fs::temp_directory_path() / ("ansiflat-test-" + std::to_string(::getpid()));
  fs::create_directories(work);
  std::vector<std::string> inputs = {"\x1b[1;33mbold\x1b[0mplain\x1b[1;44mB\x1b[22;31mred"};
  for (const fs::path& fixture : files_in(ANSIFLAT_FIXTURES)) inputs.push_back(read_file(fixture));
  for (const std::string& input : inputs) {
    FlatResult r = flatten_memory(input, {});
    SCOPED_TRACE(r.pages.front().bytes);
    std::ofstream(work / "flat.ans", std::ios::binary) << r.pages.front().bytes;
    int status = 0;
    rip2png::RgbImage ours = screen_image(zux_drawing(r.pages.front().bytes, status));
    ASSERT_EQ(status, 0);
    FlatResult as_flat;
    as_flat.width = SCREEN_COLS;
    rip2png::RgbImage theirs = ansilove_picture(work / "flat.ans", as_flat, work / "ansilove.png");
    long agreeing =
        rip2png::count_agreeing(ours, theirs, rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT);
    EXPECT_EQ(agreeing, static_cast<long>(rip2png::SCREEN_WIDTH) * rip2png::SCREEN_HEIGHT);
  }
  fs::remove_all(work);
}

TEST(Ansilove, DrawsTheFixturesAsZuxDrawsTheirFlattenedArt) {
  ASSERT_TRUE(bench::have_ansilove()) << "this test needs ansilove (Debian package ansilove)";
  fs::path work = fs::temp_directory_path() / ("ansiflat-test-" + std::to_string(::getpid()));
  fs::create_directories(work);
  for (const fs::path& fixture : files_in(ANSIFLAT_FIXTURES)) {
    SCOPED_TRACE(fixture.string());
    FlatResult r = flatten_memory(read_file(fixture), {});
    // The narrow fixture's SAUCE width is noted; it changes nothing of what is drawn.
    std::erase_if(r.messages, [](const std::string& m) { return m.starts_with("its SAUCE"); });
    EXPECT_TRUE(r.messages.empty()) << all_messages(r);
    int status = 0;
    rip2png::RgbImage ours = screen_image(zux_drawing(r.pages.front().bytes, status));
    ASSERT_EQ(status, 0);
    rip2png::RgbImage theirs = ansilove_picture(fixture, r, work / "ansilove.png");
    long agreeing =
        rip2png::count_agreeing(ours, theirs, rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT);
    EXPECT_EQ(agreeing, static_cast<long>(rip2png::SCREEN_WIDTH) * rip2png::SCREEN_HEIGHT);
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace zux::flat
