/*
 * Tests the ANSI to RIP conversion from its smallest steps up to whole commands: reading numbers,
 * splitting a segment, turning cells into pixels, writing a text run, then running segments
 * through parse_segment. A segment is what follows ESC in the input: the control sequence and the
 * text after it. A conversion's cursor, colours and line charge carry over from one segment to the
 * next, so cases that must not affect each other build a new Screen. RIP output goes through a
 * stream and is flushed before its string is compared.
 */
#include "ansi/ansi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zux {
namespace {

using namespace std::string_literals;

using Args = std::array<int16_t, 4>;

// The 9s make untouched slots visible: a 0 expected for a missing number has to be written by
// read_args itself.
Args read(const std::string& params) {
  Args args{9, 9, 9, 9};
  read_args(params.data(), params.size(), args.data());
  return args;
}

TEST(ReadArgs, SeparatorsSignsAndWidths) {
  struct Case {
    const char* params;
    Args args;
    int count;  // the numbers read
  };
  // Numbers keep their low 16 bits, so 65537 gives 1 and 40000 gives 40000 - 65536 = -25536. One
  // number takes at most ten digits, which is why the eleventh 9 of 99999999999 is read as a
  // second number. An empty field is skipped and not read as 0: 1;;5 puts 5 in the second slot. A
  // sign can start a new number without a separator, but must touch its digits.
  const Case cases[] = {
      {"", {0, 0, 0, 0}, 0},
      {"1;33", {1, 33, 0, 0}, 2},
      {"0;1;33", {0, 1, 33, 0}, 3},
      {"1;2;3;4;5", {1, 2, 3, 4}, 4},
      {"1;;5", {1, 5, 0, 0}, 2},
      {";5", {5, 0, 0, 0}, 1},
      {"40;", {40, 0, 0, 0}, 1},
      {" \t\n\v\f\r7", {7, 0, 0, 0}, 1},
      {"65537", {1, 0, 0, 0}, 1},
      {"40000", {-25536, 0, 0, 0}, 1},
      {"65535", {-1, 0, 0, 0}, 1},
      {"4294967295", {-1, 0, 0, 0}, 1},
      {"99999999999", {-1, 9, 0, 0}, 2},
      {"-99999999999", {0, 9, 0, 0}, 2},
      {"-3", {-3, 0, 0, 0}, 1},
      {"+5;-", {5, 0, 0, 0}, 1},
      {"- 5", {0, 0, 0, 0}, 0},
      {"3-4+5", {3, -4, 5, 0}, 3},
      {"?7h", {0, 0, 0, 0}, 0},
      {"2;x;3", {2, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.params), c.args) << '"' << c.params << '"';
    Args args;
    EXPECT_EQ(read_args(c.params, std::strlen(c.params), args.data()).count, c.count)
        << '"' << c.params << '"';
  }
}

struct Split {
  char final;
  Args args;
  std::string text;
  int32_t text_len;
};

// Copies the result into a Split, whose members compare by value. The text is built from pointer
// and length, so it does not rely on a terminating NUL.
Split split(const std::string& segment) {
  AnsiCommand cmd = split_segment({segment.data(), segment.size()});
  return {cmd.final,
          {cmd.args[0], cmd.args[1], cmd.args[2], cmd.args[3]},
          std::string(cmd.text.bytes, cmd.text.n),
          static_cast<int32_t>(cmd.text.n)};
}

// The text is the segment's own bytes: escaping is the RIP writer's.
TEST(SplitSegment, LetterArgumentsAndText) {
  struct Case {
    const char* segment;
    Split want;
  };
  // The first byte is skipped whatever it is, so "mA" yields A, not m. The search then runs on to
  // the first byte that is a command letter. In "[?7hHello" the h is not one, so H becomes the
  // command and "ello" its text. With no letter at all, final is NUL and the text is empty.
  const Case cases[] = {
      {"[m", {'m', {0, 0, 0, 0}, "", 0}},
      {"[2J", {'J', {2, 0, 0, 0}, "", 0}},
      {"[1;33mHello", {'m', {1, 33, 0, 0}, "Hello", 5}},
      {"[?7hHello", {'H', {0, 0, 0, 0}, "ello", 4}},
      {"[?7h", {'\0', {0, 0, 0, 0}, "", 0}},
      {"[", {'\0', {0, 0, 0, 0}, "", 0}},
      {"mA", {'A', {0, 0, 0, 0}, "", 0}},
      {"[=7h", {'=', {0, 0, 0, 0}, "7h", 2}},
      {"[mHi!", {'m', {0, 0, 0, 0}, "Hi!", 3}},
      {"[m\\", {'m', {0, 0, 0, 0}, "\\", 1}},
      {"[ma|b", {'m', {0, 0, 0, 0}, "a|b", 3}},
      {"[mA\nB\x01", {'m', {0, 0, 0, 0}, "A\nB\x01", 4}},
      {"[10;20H\xff", {'H', {10, 20, 0, 0}, "\xff", 1}},
  };
  for (const Case& c : cases) {
    Split got = split(c.segment);
    EXPECT_EQ(got.final, c.want.final) << c.segment;
    EXPECT_EQ(got.args, c.want.args) << c.segment;
    EXPECT_EQ(got.text, c.want.text) << c.segment;
    EXPECT_EQ(got.text_len, c.want.text_len) << c.segment;
  }
}

// The numbers stand behind 40 separators and the text is 300 bytes long, so a fixed limit on
// either part would show as lost arguments or a short text.
TEST(SplitSegment, LongParametersAndTextAreKeptWhole) {
  std::string segment = "[" + std::string(40, ';') + "12;34" + "m" + std::string(300, '!');
  Split got = split(segment);
  EXPECT_EQ(got.final, 'm');
  EXPECT_EQ(got.args, (Args{12, 34, 0, 0}));
  EXPECT_EQ(got.text_len, 300);
  EXPECT_EQ(got.text, std::string(300, '!'));
}

TEST(IsFinal, ExactlyTheCommandLettersAndNul) {
  for (int c = 0; c < 256; ++c) {
    // NUL is tested apart because a std::string made from a literal does not contain the literal's
    // closing NUL, and find would miss it.
    bool want = c == 0 || std::string("ABCDHJKfmsu=").find(char(c)) != std::string::npos;
    EXPECT_EQ(is_final(char(c)), want) << c;
  }
}

// A conversion that writes into strings, for commands in isolation.
struct Screen {
  // The stream keeps the address of this string, so a Screen has to stay where it was built. Being
  // declared before the conversion, the string is also destroyed after it.
  std::string rip;
  std::unique_ptr<Conversion> c = std::make_unique<Conversion>();
  Screen() { c->rip.out.memory = &rip; }
  // Runs one segment and returns its status. State stays in the conversion, so a series of calls
  // acts like consecutive segments of one file.
  int16_t run(const std::string& segment) {
    int16_t status = parse_segment(*c, {segment.data(), segment.size()});
    // Tests read the string right after a run, so output still held by the stream has to be pushed
    // out first.
    rip_flush(c->rip);
    return status;
  }
};

// Off the screen the conversion fails and leaves both values as they were, the valid one too.
TEST(CellToPixel, TopLeftCornerOfOnScreenCells) {
  struct Case {
    int32_t col, row;
    int16_t status;
    // Pixels when the status is 0, otherwise the cell that went in.
    int32_t x, y;
  };
  // Cells count from 1 and are 8 pixels each way, so column 80 starts at 79 * 8 = 632 and row 52
  // at 51 * 8 = 408.
  const Case cases[] = {{1, 1, 0, 0, 0},   {80, 52, 0, 632, 408}, {2, 45, 0, 8, 352},
                        {0, 1, 5, 0, 1},   {81, 1, 5, 81, 1},     {1, 0, 5, 1, 0},
                        {1, 53, 5, 1, 53}, {81, 60, 5, 81, 60}};
  for (Case c : cases) {
    // The same two variables carry the cell in and the pixel out.
    int32_t x = c.col, y = c.row;
    EXPECT_EQ(cell_to_pixel(x, y), c.status) << c.col << "," << c.row;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(ClampCursor, PullsOntoTheScreen) {
  struct Case {
    int32_t col, row, want_col, want_row;
  };
  // Each coordinate is clamped by itself: -32768, 40000 becomes column 1, row 52. The type named
  // on the first element lets the bare braces after it become Cases.
  for (Case c : {Case{0, 0, 1, 1}, {81, 53, 80, 52}, {-32768, 40000, 1, 52}, {40, 20, 40, 20}}) {
    int32_t x = c.col, y = c.row;
    clamp_cursor(x, y);
    EXPECT_EQ(x, c.want_col);
    EXPECT_EQ(y, c.want_row);
  }
}

// A text run from a given cursor and line length: what is written and where things end.
struct TextCase {
  const char* name;
  int32_t curx, cury;
  // Length charged to the current RIP line so far. Above 60 after a run, the line is broken and
  // the charge goes back to 0.
  int64_t line_charge;
  std::string text;  // as the segment holds it
  std::string written;
  int32_t end_curx, end_cury;
  int64_t end_line_charge;
};

TEST(PutText, WorkedExamples) {
  // Coordinates are two base 36 digits: column 6 starts at pixel 40, written 14. A run of n bytes
  // gets a bar from x to x + 8n and from y to y + 9, with the right edge held at 632 (HK). The
  // charge is 14 plus the text bytes as written, so Hello takes 26 to 45 and World takes 45 to 64,
  // which breaks the line. A line feed counts in the bar's width and forces a break. The cursor
  // then goes to column 1, one row down, however many line feeds the run has.
  const TextCase cases[] = {
      {"after the header", 1, 1, 26, "Hello", "|B00001409|@0000Hello", 6, 1, 45},
      {"second run breaks", 6, 1, 45, "World", "|B14002809|@1400World\r\n!", 11, 1, 0},
      {"line feed moves down and breaks", 11, 1, 0, "Hi\n", "|B28002W09|@2800Hi\r\n\r\n!", 1, 2, 0},
      {"bar clamped at column 80", 78, 25, 0, "ABCDE", "|BH45CHK5L|@H45CABCDE", 83, 25, 19},
      {"run at column 80", 80, 52, 0, "X", "|BHKBCHKBL|@HKBCX", 81, 52, 15},
      {"bottom row with line feeds", 1, 52, 0, "Line1\nLine2\n",
       "|B00BC2OBL|@00BCLine1\r\nLine2\r\n\r\n!", 1, 52, 0},
      {"escapes count in bytes, not columns", 1, 1, 0, "Hi!", "|B00000O09|@0000Hi\\!", 4, 1, 18},
      {"exactly 60 keeps the line", 1, 1, 45, "A", "|B00000809|@0000A", 2, 1, 60},
      {"61 breaks it", 1, 1, 46, "A", "|B00000809|@0000A\r\n!", 2, 1, 0},
      {"empty run writes nothing, even above 60", 5, 5, 70, "", "", 5, 5, 70},
  };
  for (const TextCase& c : cases) {
    std::string rip;
    auto stream = std::make_unique<RipStream>();
    stream->out.memory = &rip;
    // Set by hand so that a case can start just below or above the limit without writing earlier
    // runs.
    stream->line_charge = c.line_charge;
    TerminalState t;
    t.curx = c.curx;
    t.cury = c.cury;
    EXPECT_EQ(put_text(*stream, t, {c.text.data(), c.text.size()}), 0);
    rip_flush(*stream);
    EXPECT_EQ(rip, c.written) << c.name;
    EXPECT_EQ(t.curx, c.end_curx) << c.name;
    EXPECT_EQ(t.cury, c.end_cury) << c.name;
    EXPECT_EQ(stream->line_charge, c.end_line_charge) << c.name;
  }
}

// A run that starts off the screen, on any side, is refused before anything is written.
TEST(PutText, OffScreenCursorIsAPixelError) {
  struct Cell {
    int32_t curx, cury;
  };
  // Column 81 is where a one-letter run at column 80 leaves the cursor, so callers of put_text
  // have to clamp before they write again.
  for (Cell c : {Cell{81, 1}, {0, 1}, {1, 0}, {1, 53}, {0, 53}}) {
    std::string rip;
    auto stream = std::make_unique<RipStream>();
    stream->out.memory = &rip;
    TerminalState t;
    t.curx = c.curx;
    t.cury = c.cury;
    EXPECT_EQ(put_text(*stream, t, {"A", 1}), ERR_PIXEL) << c.curx << "," << c.cury;
    rip_flush(*stream);
    EXPECT_EQ(rip, "") << c.curx << "," << c.cury;
    EXPECT_EQ(t.curx, c.curx);
    EXPECT_EQ(t.cury, c.cury);
  }
}

TEST(DoCommand, CursorMovesClampsAndSaves) {
  struct Case {
    const char* name;
    std::vector<const char*> segments;
    int32_t curx, cury;
  };
  // Positions are given as row;column, while curx is the column: [3;4H expects 4, 3. Moves are
  // made first and clamped after, so one step back from column 83 gives 82 and ends at 80. When [K
  // has already pulled the cursor to 80, the same step ends at 79. Counts near 32767 would turn
  // negative if the sum were kept in 16 bits.
  const Case cases[] = {
      {"up by one for missing, 0 and negative counts", {"[5;5H", "[A", "[0A", "[-3A"}, 5, 2},
      {"up stops at row 1", {"[A"}, 1, 1},
      {"forward clamps at column 80", {"[1;10H", "[200C"}, 80, 1},
      {"back clamps at column 1", {"[1;3H", "[5D"}, 1, 1},
      {"down clamps at row 52", {"[99B"}, 1, 52},
      {"home", {"[5;5H", "[H"}, 1, 1},
      {"zero position is home", {"[5;5H", "[0;0H"}, 1, 1},
      {"row only", {"[10H"}, 1, 10},
      {"off-screen position clamps", {"[60;90H"}, 80, 52},
      {"f positions like H", {"[7;9f"}, 9, 7},
      {"restore before any save", {"[5;5H", "[u"}, 1, 1},
      {"save and restore", {"[3;4H", "[s", "[9;9H", "[u"}, 4, 3},
      {"erase homes the cursor", {"[9;9H", "[2J"}, 1, 1},
      {"forward does not wrap at 16 bits", {"[1;5H", "[32767C"}, 80, 1},
      {"down does not wrap at 16 bits", {"[2;1H", "[32767B"}, 1, 52},
      {"text past column 80 leaves the cursor there", {"[1;78HABCDE"}, 83, 1},
      {"back from beyond column 80 clamps first", {"[1;78HABCDE", "[1D"}, 80, 1},
      {"erase line pulls the cursor back", {"[1;78HABCDE", "[K", "[1D"}, 79, 1},
      {"save stores the clamped column", {"[1;78HABCDE", "[s", "[u"}, 80, 1},
      {"text after a line feed goes down one row", {"[mA\nB\nC"}, 1, 2},
  };
  for (const Case& c : cases) {
    Screen s;
    // A failed segment ends the whole test, since the cursor after it would say nothing about the
    // later ones.
    for (const char* segment : c.segments) ASSERT_EQ(s.run(segment), 0) << c.name;
    EXPECT_EQ(s.c->term.curx, c.curx) << c.name;
    EXPECT_EQ(s.c->term.cury, c.cury) << c.name;
  }
}

TEST(DoCommand, SgrSortsValuesByRange) {
  struct Case {
    std::vector<const char*> segments;
    int16_t attr, fgcolor, bgcolor;
  };
  // Values in the 30s set the foreground, those in the 40s the background, and small ones the
  // attribute, where the last one wins. A leading 0 brings back colours 37 and 40 but not the
  // attribute: after [1;34m, [0;37m still leaves 1. Four numbers are read at most, so the 31 after
  // 1;2;3;4 is lost.
  const Case cases[] = {
      {{"[1;34m", "[0;37m"}, 1, 37, 40},
      {{"[1;5;33m"}, 5, 33, 40},
      {{"[31;32m"}, 0, 32, 40},
      {{"[33;44m", "[1;0m"}, 1, 33, 44},
      {{"[33;44m", "[m"}, 0, 37, 40},
      {{"[50;-1m"}, 0, 37, 40},
      {{"[1;2;3;4;31m"}, 4, 37, 40},
      // The reset comes first, and only from a 0 in the first place.
      {{"[44m", "[0;33m"}, 0, 33, 40},
      {{"[44;31m", "[33;0m"}, 0, 33, 44},
      {{"[1;33m", "[22m"}, 22, 33, 40},
  };
  for (const Case& c : cases) {
    Screen s;
    for (const char* segment : c.segments) ASSERT_EQ(s.run(segment), 0);
    EXPECT_EQ(s.c->term.attr, c.attr) << c.segments.back();
    EXPECT_EQ(s.c->term.fgcolor, c.fgcolor) << c.segments.back();
    EXPECT_EQ(s.c->term.bgcolor, c.bgcolor) << c.segments.back();
  }
}

// The colour commands for a series of attribute commands, with what each one writes.
TEST(DoCommand, SgrColoursBecomePaletteCodes) {
  struct Step {
    const char* segment;
    const char* written;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The background goes out as a fill style |S01xx, the foreground as |cxx, and each is written
  // just when its code differs from the last one written. ANSI and RIP order the colours
  // differently: red 31 becomes 4 and blue 34 becomes 1. Attribute 1 adds 8 to the foreground, so
  // 33 turns from 06 into 0E. It lasts over later commands, which is why [32;42m still gives 0A.
  const Case cases[] = {
      {"first reset writes both", {{"[0m", "|S0100|c07"}}},
      {"bright white equals the initial last code", {{"[1;37m", "|S0100"}}},
      {"unchanged codes write nothing", {{"[0;37;40m", "|S0100|c07"}, {"[0;37;40m", ""}}},
      {"attribute alone changes the code", {{"[33m", "|S0100|c06"}, {"[1m", "|c0E"}}},
      {"39 keeps the bright code", {{"[1;31m", "|S0100|c0C"}, {"[5;39m", ""}}},
      {"only attribute 1 is bright", {{"[5;33m", "|S0100|c06"}, {"[1m", "|c0E"}}},
      {"attribute 22 is not bright", {{"[1;34m", "|S0100|c09"}, {"[22m", "|c01"}}},
      {"49 keeps the background", {{"[44m", "|S0101|c07"}, {"[49m", ""}}},
      {"both change, fill style first", {{"[m", "|S0100|c07"}, {"[1;33;44m", "|S0101|c0E"}}},
      {"palette swaps red and blue",
       {{"[31;41m", "|S0104|c04"}, {"[34;44m", "|S0101|c01"}, {"[36;46m", "|S0103|c03"}}},
      {"bright colours add 8", {{"[1;30;47m", "|S0107|c08"}, {"[32;42m", "|S0102|c0A"}}},
  };
  for (const Case& c : cases) {
    Screen s;
    for (const Step& step : c.steps) {
      // Emptied before each step, so that the comparison sees this step's output alone. The
      // conversion still remembers the codes it wrote earlier.
      s.rip.clear();
      ASSERT_EQ(s.run(step.segment), 0) << c.name;
      EXPECT_EQ(s.rip, step.written) << c.name << ": " << step.segment;
    }
  }
}

TEST(DoCommand, TextIsPlacedOrDropped) {
  struct Case {
    const char* segment;
    const char* rip;
    int64_t line_charge;
  };
  // Cursor moves and restore draw the text behind them; erase, save and = discard it. Hi is
  // charged 14 + 2 = 16.
  const Case cases[] = {
      {"[AHi", "|B00000G09|@0000Hi", 16},
      {"[uHi", "|B00000G09|@0000Hi", 16},
      {"[2JHi", "|E", 0},  // the erase command is not charged
      {"[KHi", "", 0},
      {"[sHi", "", 0},
      {"[=7hHi", "", 0},
  };
  for (const Case& c : cases) {
    Screen s;
    ASSERT_EQ(s.run(c.segment), 0) << c.segment;
    EXPECT_EQ(s.rip, c.rip) << c.segment;
    EXPECT_EQ(s.c->rip.line_charge, c.line_charge) << c.segment;
  }
}

// The diagnostic holds the cursor as it stood, beyond column 80, and the arguments as read.
TEST(DoCommand, NoCommandLetterRecordsTheDiagnosticAndFails) {
  Screen s;
  // Leaves the cursor at 78 + 5 = 83, off the screen, so the test can tell whether the failing
  // segment clamps it.
  ASSERT_EQ(s.run("[1;78HABCDE"), 0);
  EXPECT_FALSE(s.c->unknown.seen);
  s.rip.clear();
  EXPECT_EQ(s.run("[12;-7;70000;3;4?"), 3);
  const UnknownCommand& u = s.c->unknown;
  EXPECT_TRUE(u.seen);
  EXPECT_EQ(u.final, '\0');
  EXPECT_EQ(u.curx, 83);
  EXPECT_EQ(u.cury, 1);
  EXPECT_EQ(u.text, "");
  // 70000 keeps its low 16 bits, 70000 - 65536 = 4464, and the fifth number is not stored.
  EXPECT_EQ((Args{u.args[0], u.args[1], u.args[2], u.args[3]}), (Args{12, -7, 4464, 3}));
  EXPECT_EQ(s.rip, "");
  EXPECT_EQ(s.c->term.curx, 83);
}

TEST(ContinueText, PiecesFollowTheirCommand) {
  Screen s;
  ASSERT_EQ(s.run("[1;78HABCDE"), 0);
  // The cursor stands at 83 here. It is pulled back to 80 before the piece is drawn, hence the bar
  // at HK, and two letters then take it to 82.
  continue_text(*s.c, {"FG", 2});
  EXPECT_EQ(s.c->term.curx, 82);
  // continue_text is called directly and not through run, so the flush has to be made here.
  rip_flush(s.c->rip);
  EXPECT_EQ(s.rip, "|BH400HK09|@H400ABCDE|BHK00HK09|@HK00FG");

  // [K discards its text, and the conversion remembers this for the pieces that follow: without
  // that, FG would appear although ABC did not.
  Screen dropped;
  ASSERT_EQ(dropped.run("[KABC"), 0);
  continue_text(*dropped.c, {"FG", 2});
  rip_flush(dropped.c->rip);
  EXPECT_EQ(dropped.rip, "");
}

}  // namespace
}  // namespace zux
