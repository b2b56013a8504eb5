// Sequences and the cells they leave, read the way ANSI art viewers read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "art/tests/case_name.h"
#include "art/tests/sauce.h"
#include "rip2png/screen.h"

namespace zux::flat {
namespace {

using namespace std::string_literals;

// The defaults describe a blank cell, a space in colour 7 on black without blink, so {1, 3, ' '}
// is enough to say that nothing was drawn there, and a row spells out only what differs.
struct Expected {
  int row = 1;  // counted from 1
  int col = 1;
  uint8_t glyph = ' ';
  uint8_t fg = 7;
  uint8_t bg = BLACK;
  bool blink = false;
};

struct CellCase {
  const char* name = "";
  // A std::string rather than a char pointer, since some inputs hold NUL bytes, as SAUCE records
  // do.
  std::string input;
  // Only the cells listed are compared. A stray glyph elsewhere goes unnoticed, so a row has to
  // list the blank cells that matter to it as well.
  std::vector<Expected> cells;
};

// The numbers are the last digit of the SGR values, so ESC[31m gives RED and ESC[44m gives BLUE.
// Bright forms are made by adding the BRIGHT bit, as in RED | BRIGHT for bold red.
constexpr uint8_t RED = 1, GREEN = 2, YELLOW = 3, BLUE = 4, MAGENTA = 5, WHITE = 7;

// Wrapping happens as soon as column 80 is filled: 80 glyphs leave the cursor on row 2, so a CR LF
// after them reaches row 3. A count of 0 differs by sequence: ESC[0A moves one row, but ESC[0b
// repeats nothing, so after T in column 7 the U lands in column 8. A repeat is no glyph to repeat
// either: V, ESC[b and ESC[3b fill columns 9 and 10 only, and W follows in 11. Literals are cut
// after a hex escape where the next character is a hex digit.
const std::vector<CellCase> CASES = {
    // Glyphs, controls and wrapping.
    {"text", "AB", {{1, 1, 'A'}, {1, 2, 'B'}, {1, 3, ' '}}},
    {"last column wraps at once", "\x1b[1;80HAB", {{1, 80, 'A'}, {2, 1, 'B'}}},
    {"full row then CR LF leaves a blank row",
     std::string(80, 'x') + "\r\nB",
     {{1, 80, 'x'}, {2, 1, ' '}, {3, 1, 'B'}}},
    {"CR LF", "AB\r\nC", {{2, 1, 'C'}, {1, 2, 'B'}}},
    {"LF alone starts the row", "AB\nC", {{2, 1, 'C'}, {2, 3, ' '}}},
    {"CR alone", "ABC\rX", {{1, 1, 'X'}, {1, 2, 'B'}}},
    {"tab stops every 8 columns", "A\tB\tC", {{1, 9, 'B'}, {1, 17, 'C'}, {1, 2, ' '}}},
    {"tab stops at the last column", "\x1b[1;78H\tB", {{1, 80, 'B'}}},
    {"backspace", "AB\bC", {{1, 2, 'C'}, {1, 1, 'A'}}},
    {"backspace stops at column 1", "\bC", {{1, 1, 'C'}}},
    {"other C0 bytes are glyphs", "\x01\x7f\x1c"s, {{1, 1, 0x01}, {1, 2, 0x7F}, {1, 3, 0x1C}}},
    // As a caller's terminal takes them: BEL rings, NUL is nothing, a form feed clears the
    // screen, ESC[Nb repeats the glyph just drawn.
    {"BEL and NUL draw nothing",
     "A\x07"s + "B\x00"s + "C",
     {{1, 1, 'A'}, {1, 2, 'B'}, {1, 3, 'C'}}},
    {"a form feed clears the screen and homes the cursor",
     "AB\r\nCD\x0cX",
     {{1, 1, 'X'}, {1, 2, ' '}, {2, 1, ' '}}},
    {"a form feed fills the screen with the background",
     "\x1b[44mAB\x0cX",
     {{1, 1, 'X', WHITE, BLUE}, {1, 2, ' ', WHITE, BLUE}, {44, 80, ' ', WHITE, BLUE}}},
    {"ESC[Nb repeats the glyph just drawn",
     "\x1b[31mR\x1b[3bS\x1b[bT\x1b[0bU",
     {{1, 4, 'R', RED}, {1, 5, 'S', RED}, {1, 6, 'S', RED}, {1, 7, 'T', RED}, {1, 8, 'U', RED}}},
    {"ESC[Nb after anything but a glyph draws nothing",
     "T\x1b[s\x1b[2bU\r\x1b[5b\x1b[1;9H\x1b[2bV\x1b[b\x1b[3bW",
     {{1, 1, 'T'}, {1, 2, 'U'}, {1, 3, ' '}, {1, 9, 'V'}, {1, 10, 'V'}, {1, 11, 'W'}}},
    {"SUB ends the art",
     "A\x1a"
     "B",
     {{1, 1, 'A'}, {1, 2, ' '}}},
    // Cursor movement, every parameter form.
    {"up", "\x1b[5;5H\x1b[2AX", {{3, 5, 'X'}}},
    {"up with 0 moves one", "\x1b[5;5H\x1b[0AX", {{4, 5, 'X'}}},
    {"up stops at row 1", "\x1b[3;5H\x1b[9AX", {{1, 5, 'X'}}},
    {"down", "\x1b[BX\x1b[3BY", {{2, 1, 'X'}, {5, 2, 'Y'}}},
    {"forward stops at the last column", "\x1b[200CX", {{1, 80, 'X'}}},
    {"forward", "\x1b[CX\x1b[2CY", {{1, 2, 'X'}, {1, 5, 'Y'}}},
    {"back", "ABC\x1b[2DX\x1b[9DY", {{1, 1, 'Y'}, {1, 2, 'X'}, {1, 3, 'C'}}},
    {"next line", "\x1b[3;5H\x1b[2EX\x1b[EY", {{5, 1, 'X'}, {6, 1, 'Y'}}},
    {"previous line", "\x1b[5;5H\x1b[2FX", {{3, 1, 'X'}}},
    {"column", "\x1b[2;9H\x1b[5GX\x1b[GY", {{2, 5, 'X'}, {2, 1, 'Y'}}},
    {"row", "\x1b[3;7H\x1b[5dX", {{5, 7, 'X'}}},
    {"position", "\x1b[2;3HX\x1b[4;5fY", {{2, 3, 'X'}, {4, 5, 'Y'}}},
    {"position defaults",
     "\x1b[3;3H\x1b[HX\x1b[0;0HY\x1b[;7HZ\x1b[2HW",
     {{1, 1, 'Y'}, {1, 7, 'Z'}, {2, 1, 'W'}}},
    {"position clamps the column", "\x1b[2;200HX", {{2, 80, 'X'}}},
    // Erasing, every form; erased cells are blank on black.
    {"erase line to its end",
     "\x1b[44mABCDE\x1b[3D\x1b[K",
     {{1, 2, 'B', WHITE, BLUE}, {1, 3, ' ', WHITE, BLUE}, {1, 80, ' ', WHITE, BLUE}}},
    {"erase line to the cursor in the background",
     "\x1b[41mABCDE\x1b[3D\x1b[1K",
     {{1, 1, ' ', WHITE, RED}, {1, 3, ' ', WHITE, RED}, {1, 4, 'D', WHITE, RED}}},
    {"erase a whole row not yet written in the background",
     "\x1b[3;5H\x1b[42m\x1b[2K",
     {{3, 1, ' ', WHITE, GREEN}, {3, 80, ' ', WHITE, GREEN}, {2, 1, ' '}}},
    {"erase display to the end of the screen in the background",
     "A\x1b[45m\x1b[J",
     {{1, 1, 'A'}, {1, 2, ' ', WHITE, MAGENTA}, {44, 1, ' ', WHITE, MAGENTA}}},
    {"erase display to the cursor in the background",
     "AB\r\nCD\x1b[2;1H\x1b[44m\x1b[1J",
     {{1, 2, ' ', WHITE, BLUE}, {2, 1, ' ', WHITE, BLUE}, {2, 2, 'D'}}},
    {"erase the display in the background",
     "A\x1b[44m\x1b[2JX",
     {{1, 1, 'X', WHITE, BLUE}, {1, 2, ' ', WHITE, BLUE}, {44, 80, ' ', WHITE, BLUE}}},
    {"erase line to its end, 0", "ABCDE\x1b[3D\x1b[0K", {{1, 2, 'B'}, {1, 3, ' '}}},
    {"erase line to the cursor", "ABCDE\x1b[3D\x1b[1K", {{1, 3, ' '}, {1, 1, ' '}, {1, 4, 'D'}}},
    {"erase the whole line", "ABCDE\r\nF\x1b[A\x1b[2K", {{1, 1, ' '}, {1, 5, ' '}, {2, 1, 'F'}}},
    {"erase display to the end",
     "AB\r\nCD\r\nEF\x1b[2;2H\x1b[J",
     {{1, 2, 'B'}, {2, 1, 'C'}, {2, 2, ' '}, {3, 1, ' '}}},
    {"erase display to the end, 0",
     "AB\r\nCD\x1b[1;2H\x1b[0J",
     {{1, 1, 'A'}, {1, 2, ' '}, {2, 1, ' '}}},
    {"erase display to the cursor",
     "AB\r\nCD\r\nEF\x1b[2;1H\x1b[1J",
     {{1, 1, ' '}, {1, 2, ' '}, {2, 1, ' '}, {2, 2, 'D'}, {3, 1, 'E'}}},
    {"erase display homes the cursor", "AB\r\nCD\x1b[2JX", {{1, 1, 'X'}, {1, 2, ' '}, {2, 1, ' '}}},
    // Save and restore.
    {"save and restore", "\x1b[3;4H\x1b[s\x1b[1;1HA\x1b[uX", {{3, 4, 'X'}, {1, 1, 'A'}}},
    {"restore before a save", "\x1b[3;4H\x1b[uX", {{1, 1, 'X'}}},
    {"ESC 7 and ESC 8",
     "\x1b[3;4H\x1b"
     "7\x1b[1;1H\x1b"
     "8X",
     {{3, 4, 'X'}, {1, 1, ' '}}},
    // SGR, every form.
    {"bold", "\x1b[1;31mA", {{1, 1, 'A', RED | BRIGHT}}},
    {"2, 21 and 22 end bold",
     "\x1b[1;31m\x1b[2mA\x1b[1m\x1b[21mB\x1b[1m\x1b[22mC",
     {{1, 1, 'A', RED}, {1, 2, 'B', RED}, {1, 3, 'C', RED}}},
    {"colours", "\x1b[33;44mA", {{1, 1, 'A', YELLOW, BLUE}}},
    {"reset", "\x1b[1;5;7;33;44m\x1b[0mA\x1b[1;33;44m\x1b[mB", {{1, 1, 'A'}, {1, 2, 'B'}}},
    {"empty parameters read as 0", "\x1b[1;31m\x1b[;mA", {{1, 1, 'A'}}},
    {"blink", "\x1b[5;31mA\x1b[25mB", {{1, 1, 'A', RED, BLACK, true}, {1, 2, 'B', RED}}},
    {"reverse, bold brightens what is drawn in front",
     "\x1b[7;31;44mA\x1b[1mB\x1b[27mC",
     {{1, 1, 'A', BLUE, RED}, {1, 2, 'B', BLUE | BRIGHT, RED}, {1, 3, 'C', RED | BRIGHT, BLUE}}},
    {"conceal", "\x1b[8;31;44mA", {{1, 1, 'A', BLUE, BLUE}}},
    {"default colours", "\x1b[31;44m\x1b[39mA\x1b[49mB", {{1, 1, 'A', WHITE, BLUE}, {1, 2, 'B'}}},
    {"bright forms",
     "\x1b[93;104mA\x1b[33;44mB",
     {{1, 1, 'A', YELLOW | BRIGHT, BLUE | BRIGHT}, {1, 2, 'B', YELLOW, BLUE}}},
    {"bright forms and bold",
     "\x1b[1;92mA\x1b[22mB",
     {{1, 1, 'A', GREEN | BRIGHT}, {1, 2, 'B', GREEN | BRIGHT}}},
    {"last value wins", "\x1b[31;32;41;42mA", {{1, 1, 'A', GREEN, GREEN}}},
    // Colours beyond the sixteen: the nearest of them in RGB, bright as by 90-97 and 100-107.
    // A full primary such as 255;0;0 is nearer the normal form, 170;0;0, than 255;85;85.
    {"256 colours 0-15 are the sixteen",
     "\x1b[38;5;1;48;5;4mA\x1b[38;5;9;48;5;12mB",
     {{1, 1, 'A', RED, BLUE}, {1, 2, 'B', RED | BRIGHT, BLUE | BRIGHT}}},
    {"256 colours of the cube",
     "\x1b[38;5;203mA\x1b[38;5;196mB\x1b[38;5;94mC\x1b[48;5;21mD\x1b[48;5;231mE\x1b[38;5;16mF",
     {{1, 1, 'A', RED | BRIGHT},
      {1, 2, 'B', RED},
      {1, 3, 'C', YELLOW},
      {1, 4, 'D', YELLOW, BLUE},
      {1, 5, 'E', YELLOW, WHITE | BRIGHT},
      {1, 6, 'F', BLACK, WHITE | BRIGHT}}},
    {"256 colours of the greys",
     "\x1b[38;5;232mA\x1b[38;5;243mB\x1b[38;5;244mC\x1b[38;5;255mD",
     {{1, 1, 'A', BLACK},
      {1, 2, 'B', BLACK | BRIGHT},
      {1, 3, 'C', WHITE},
      {1, 4, 'D', WHITE | BRIGHT}}},
    {"24-bit SGR colours, channels above 255 read as 255",
     "\x1b[38;2;255;85;85;48;2;170;85;0mA\x1b[38;2;1;2;3mB\x1b[48;2;0;999;0mC",
     {{1, 1, 'A', RED | BRIGHT, YELLOW}, {1, 2, 'B', BLACK, YELLOW}, {1, 3, 'C', BLACK, GREEN}}},
    {"the values of 38 and 48 are no SGR values of their own",
     "\x1b[38;2;5;7;8mA\x1b[38;5;1mB",
     {{1, 1, 'A', BLACK}, {1, 2, 'B', RED}}},
    {"ESC[1;R;G;Bt is the foreground, ESC[0;R;G;Bt the background",
     "\x1b[1;255;85;85tA\x1b[0;0;0;170tB\x1b[0;255;255;85tC",
     {{1, 1, 'A', RED | BRIGHT},
      {1, 2, 'B', RED | BRIGHT, BLUE},
      {1, 3, 'C', RED | BRIGHT, YELLOW | BRIGHT}}},
    {"bold brightens a normal nearest 38 or 48 colour, as it does 31",
     "\x1b[1;38;5;2mA\x1b[0m\x1b[38;5;10mB\x1b[1;22mC\x1b[0;1;38;2;0;170;0mD",
     {{1, 1, 'A', GREEN | BRIGHT},
      {1, 2, 'B', GREEN | BRIGHT},
      {1, 3, 'C', GREEN | BRIGHT},
      {1, 4, 'D', GREEN | BRIGHT}}},
    {"bold leaves an ESC[...t colour as it is, and ends an ESC[...t foreground",
     "\x1b[1m\x1b[1;0;170;0t\x1b[0;0;0;170tA\x1b[0;35m\x1b[1;0;170;0tB\x1b[1mC\x1b[0m\x1b[0;0;0;"
     "170t\x1b[1mD",
     {{1, 1, 'A', GREEN, BLUE},
      {1, 2, 'B', GREEN},
      {1, 3, 'C', MAGENTA | BRIGHT},
      {1, 4, 'D', WHITE | BRIGHT, BLUE}}},
    {"reverse and blink apply to them too",
     with_sauce(
         "\x1b[7;38;5;1;48;5;4mA\x1b[0;5;48;2;0;0;170mB\x1b[0;7m\x1b[1;170;0;0t\x1b[0;0;0;170tC",
         80, true),
     {{1, 1, 'A', BLUE, RED}, {1, 2, 'B', WHITE, BLUE | BRIGHT}, {1, 3, 'C', BLUE, RED}}},
    {"SGR 0 and the sixteen replace them",
     "\x1b[38;5;196;48;5;21m\x1b[0mA\x1b[1;255;0;0t\x1b[32mB\x1b[48;5;21m\x1b[49mC\x1b[0;0;0;"
     "170t\x1b[41mD"
     "\x1b[1;0;0;170t\x1b[0;170;0;0t\x1b[0mE",
     {{1, 1, 'A'}, {1, 2, 'B', GREEN}, {1, 3, 'C', GREEN}, {1, 4, 'D', GREEN, RED}, {1, 5, 'E'}}},
    {"without all their values they change nothing",
     "\x1b[31;44m\x1b[38;5mA\x1b[38;2;1;2mB\x1b[48;5;256mC\x1b[2;9;9;9tD\x1b[1;9tE",
     {{1, 1, 'A', RED, BLUE},
      {1, 2, 'B', RED, BLUE},
      {1, 3, 'C', RED, BLUE},
      {1, 4, 'D', RED, BLUE},
      {1, 5, 'E', RED, BLUE}}},
    {"unknown values change nothing", "\x1b[31;44m\x1b[4;50;38;99mA", {{1, 1, 'A', RED, BLUE}}},
    // Ignored, never an error.
    {"private mode", "A\x1b[?7hB\x1b[?25lC", {{1, 2, 'B'}, {1, 3, 'C'}}},
    {"mode", "\x1b[7hB\x1b[=7hC\x1b[>1cD", {{1, 1, 'B'}, {1, 2, 'C'}, {1, 3, 'D'}}},
    {"unknown CSI", "\x1b[99xB\x1b[2 qC\x1b[SD", {{1, 1, 'B'}, {1, 2, 'C'}, {1, 3, 'D'}}},
    {"OSC to BEL and to ST",
     "\x1b]0;title\x07"
     "B\x1b]8;;x\x1b\\C",
     {{1, 1, 'B'}, {1, 2, 'C'}}},
    {"DCS, APC and PM",
     "\x1bPq#1\x1b\\B\x1b_a\x1b\\C\x1b^p\x1b\\D",
     {{1, 1, 'B'}, {1, 2, 'C'}, {1, 3, 'D'}}},
    {"ANSI music",
     "\x1b[MFT120O3CDE\x0e"
     "B\x1b[NL8G\x0e"
     "C",
     {{1, 1, 'B'}, {1, 2, 'C'}}},
    {"other two-byte escapes",
     "\x1b(BA\x1b"
     "cB",
     {{1, 1, 'A'}, {1, 2, 'B'}}},
    {"a sequence cut off by a control byte", "\x1b[1\nA", {{2, 1, 'A'}}},
    // SAUCE.
    {"SAUCE width", with_sauce("ABCDEFGHIJ", 5, false), {{1, 5, 'E'}, {2, 1, 'F'}, {2, 5, 'J'}}},
    {"SAUCE iCE: blink is a bright background",
     with_sauce("\x1b[5;31;44mA", 80, true),
     {{1, 1, 'A', RED, BLUE | BRIGHT}}},
    {"SAUCE without iCE", with_sauce("\x1b[5;31;44mA", 0, false), {{1, 1, 'A', RED, BLUE, true}}},
    {"SAUCE fields are not art", with_sauce("A", 0, false), {{1, 1, 'A'}, {1, 2, ' '}}},
    {"SAUCE without its SUB is no art either",
     "A" + sauce_record(0, false),
     {{1, 1, 'A'}, {1, 2, ' '}}},
    {"nor are SAUCE comments without a SUB",
     "A" + sauce_comments() + sauce_record(0, false, 1),
     {{1, 1, 'A'}, {1, 2, ' '}}},
};

// Names the row in a failure message in place of the object's raw bytes. GoogleTest finds it by
// argument-dependent lookup, so it belongs in the namespace of CellCase.
void PrintTo(const CellCase& c, std::ostream* os) {
  *os << c.name;
}

class CellTable : public testing::TestWithParam<CellCase> {};

// Each row is read by a terminal of its own, so no cursor, colour or saved position passes from
// one row to the next.
TEST_P(CellTable, LeavesTheCells) {
  const CellCase& c = GetParam();
  // No width is given here, so a row that needs other than 80 columns brings it in a SAUCE record:
  // with width 5, the F of "ABCDEFGHIJ" starts row 2.
  Terminal t = read_art(c.input);
  for (const Expected& e : c.cells) {
    Cell cell;
    // The table counts from 1 as the cursor sequences do, the grid from 0: column 80 of ESC[1;80H
    // is col 79.
    int row = e.row - 1, col = e.col - 1;
    // The grid may hold fewer rows than a case asks about. A row past its end is compared as a
    // default Cell, so a check that row 2 is blank holds whether or not the grid has a row 2.
    // Without this test the lookup would go past the last row.
    if (row < t.grid.rows) cell = grid_cell(t.grid, row, col);
    // One case checks several cells with the same four lines, so the trace is what tells which
    // cell failed. It gives the position as the table writes it, from 1.
    SCOPED_TRACE("row " + std::to_string(e.row) + ", column " + std::to_string(e.col));
    // The unary plus turns a uint8_t into an int. GoogleTest would otherwise print these values as
    // characters, and many of the glyphs and all the colours are control codes.
    EXPECT_EQ(+cell.glyph, +e.glyph);
    EXPECT_EQ(+cell.fg, +e.fg);
    EXPECT_EQ(+cell.bg, +e.bg);
    EXPECT_EQ(cell.blink, e.blink);
  }
}

// The table's names become test names through case_name, with punctuation made underscores, so
// they have to stay distinct after that change too.
INSTANTIATE_TEST_SUITE_P(Sequences, CellTable, testing::ValuesIn(CASES), case_name<CellCase>);

// Each of the sixteen colours, given in RGB as the preview draws it, is its own nearest. The
// RGB values come from rip2png's palette, not from base/palette.h: this is the check that the
// colours the flattener matches against are the colours the preview draws.
TEST(Terminal, TakesEachOfTheSixteenInRgbForItself) {
  for (uint8_t colour = 0; colour < rip2png::PALETTE_SIZE; ++colour) {
    // The palette has an order of its own, so the colour number goes through ega_index first.
    // Indexing with the number itself would compare a colour with the RGB of another.
    uint32_t rgb = rip2png::EGA_PALETTE[ega_index(colour)];
    // The palette packs a colour as 0xRRGGBB. Red is shifted without a mask, which relies on the
    // top byte being zero: 0xAA0000 becomes "170;0;0".
    std::string values = std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
                         std::to_string(rgb & 0xFF);
    SCOPED_TRACE(values);
    // Both ways to give an RGB colour are tried, since they are separate sequences: SGR 38;2 and
    // 48;2 here, and ESC[1;...t for the foreground with ESC[0;...t for the background below.
    Terminal sgr = read_art("\x1b[38;2;" + values + ";48;2;" + values + "mA");
    Terminal t = read_art("\x1b[1;" + values + "t\x1b[0;" + values + "tA");
    for (const Terminal* read : {&sgr, &t}) {
      // The A is the first glyph of the art, so it lies in the first cell of the grid.
      EXPECT_EQ(+read->grid.cells[0].fg, +colour);
      EXPECT_EQ(+read->grid.cells[0].bg, +colour);
    }
  }
}

// A colour beyond the sixteen stays in the cell as the art gives it, beside its nearest;
// reverse and conceal move it as they move the colours, and one of the sixteen ends it.
TEST(Terminal, KeepsColoursBeyondTheSixteenAsTheArtGivesThem) {
  // Each glyph records the colours in force when it is drawn. A has both from SGR, and B takes a
  // new foreground from ESC[1;10;20;30t. C is B reversed. D is still reversed and also concealed,
  // so its foreground becomes the background it is drawn on, 0x0A141E. The 0 before E clears all
  // that.
  Terminal t = read_art(
      "\x1b[38;2;1;2;3;48;5;196mA\x1b[1;10;20;30tB\x1b[7mC\x1b[8mD\x1b[0;38;5;3;48;5;232mE"
      "\x1b[32mF");
  struct Want {
    uint32_t fg_rgb, bg_rgb;
  };
  // One entry for each glyph, A to F. Colour 196 of the cube is 0xFF0000 and grey 232 is 0x080808.
  // E and F have NO_RGB in front because 38;5;3 and 32 name colours of the sixteen, while the grey
  // behind them stays.
  const Want want[] = {{0x010203, 0xFF0000}, {0x0A141E, 0xFF0000}, {0xFF0000, 0x0A141E},
                       {0x0A141E, 0x0A141E}, {NO_RGB, 0x080808},   {NO_RGB, 0x080808}};
  // The six glyphs stand side by side on the first row, so the index of an entry is also the index
  // of its cell.
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.grid.cells[i].fg_rgb, want[i].fg_rgb);
    EXPECT_EQ(t.grid.cells[i].bg_rgb, want[i].bg_rgb);
  }
  // F has no RGB of its own, so its colour must come from the ESC[32m before it, which is 2.
  EXPECT_EQ(+t.grid.cells[5].fg, 2);
}

TEST(Terminal, HoldsAtMostMaxRowsAndCountsWhatItDrops) {
  std::string art;
  // Each line puts a single glyph on a row of its own, so the number of lines past the limit is
  // also the number of glyphs dropped.
  for (int i = 0; i < MAX_ROWS + 5; ++i) art += "x\r\n";
  Terminal t = read_art(art);
  EXPECT_EQ(t.grid.rows, MAX_ROWS);
  // Lines MAX_ROWS + 1 to MAX_ROWS + 5 lose one x each; their CR and LF are not counted.
  EXPECT_EQ(t.dropped_glyphs, 5);
  // The storage must stop growing as well, at one cell for each column of each row held, however
  // long the art is.
  EXPECT_EQ(t.grid.cells.size(), static_cast<std::size_t>(MAX_ROWS) * SCREEN_COLS);
}

TEST(Terminal, HoldsNoMoreThanTheScreensColumnsOfWideArt) {
  // The width of 200 lets the cursor reach column 120. At the usual 80 columns ESC[1;120H would be
  // clamped to the last column and nothing would lie outside the grid.
  Terminal t = read_art("\x1b[1;120HX", 200);
  EXPECT_EQ(t.grid.cols, SCREEN_COLS);
  // The X is outside the columns held, but its column, counted from 1, is still recorded, so a
  // caller can tell that the art was wider than the grid.
  EXPECT_EQ(t.widest, 120);
}

// The input is the whole file here, so the size passed along is simply its own length.
Sauce sauce_of(const std::string& input) {
  return read_sauce(input, input.size());
}

TEST(Sauce, IsReadOnlyAtTheEndOfTheInput) {
  // The right first bytes are not enough: these 13 bytes are shorter than the 128 of a record.
  EXPECT_FALSE(sauce_of("SAUCE00 short").present);
  // A width of 132 is the byte 0x84, negative where char is signed, so getting 132 back also shows
  // that the width bytes are read as unsigned.
  Sauce sauce = sauce_of(with_sauce("A", 132, true));
  EXPECT_TRUE(sauce.present);
  EXPECT_EQ(sauce.width, 132);
  EXPECT_TRUE(sauce.ice);
  // The record is made on its own here, because its data type has to be changed before it is
  // joined to the art.
  std::string record = sauce_record(132, true);
  record[94] = 5;  // binary text: its width is no column count
  // The width bytes still say 132; the changed type alone makes the width read as 0.
  EXPECT_EQ(sauce_of("A\x1a" + record).width, 0);
}

}  // namespace
}  // namespace zux::flat
