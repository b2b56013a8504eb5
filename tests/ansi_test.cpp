#include "ansi/ansi.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zux {
namespace {

using namespace std::string_literals;

using Args = std::array<int16_t, 4>;

Args read(const std::string& params) {
  Args args{9, 9, 9, 9};
  read_args(params.data(), params.size(), args.data());
  return args;
}

TEST(ReadArgs, SeparatorsSignsAndWidths) {
  struct Case {
    const char* params;
    Args args;
  };
  const Case cases[] = {
      {"", {0, 0, 0, 0}},
      {"1;33", {1, 33, 0, 0}},
      {"0;1;33", {0, 1, 33, 0}},
      {"1;2;3;4;5", {1, 2, 3, 4}},
      {"1;;5", {1, 5, 0, 0}},
      {";5", {5, 0, 0, 0}},
      {"40;", {40, 0, 0, 0}},
      {" \t\n\v\f\r7", {7, 0, 0, 0}},
      {"65537", {1, 0, 0, 0}},
      {"40000", {-25536, 0, 0, 0}},
      {"65535", {-1, 0, 0, 0}},
      {"4294967295", {-1, 0, 0, 0}},
      {"99999999999", {-1, 9, 0, 0}},
      {"-99999999999", {0, 9, 0, 0}},
      {"-3", {-3, 0, 0, 0}},
      {"+5;-", {5, 0, 0, 0}},
      {"- 5", {0, 0, 0, 0}},
      {"3-4+5", {3, -4, 5, 0}},
      {"?7h", {0, 0, 0, 0}},
      {"2;x;3", {2, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.params), c.args) << '"' << c.params << '"';
}

struct Split {
  char final;
  Args args;
  std::string text;
  int32_t text_len;
};

Split split(const std::string& segment) {
  static char text[TEXT_MAX];
  AnsiCommand cmd = split_segment(segment.data(), segment.size(), text);
  return {cmd.final,
          {cmd.args[0], cmd.args[1], cmd.args[2], cmd.args[3]},
          std::string(cmd.text, cmd.text_bytes),
          cmd.text_len};
}

TEST(SplitSegment, LetterArgumentsAndEscapedText) {
  struct Case {
    const char* segment;
    Split want;
  };
  const Case cases[] = {
      {"[m", {'m', {0, 0, 0, 0}, "", 0}},
      {"[2J", {'J', {2, 0, 0, 0}, "", 0}},
      {"[1;33mHello", {'m', {1, 33, 0, 0}, "Hello", 5}},
      {"[?7hHello", {'H', {0, 0, 0, 0}, "ello", 4}},
      {"[?7h", {'\0', {0, 0, 0, 0}, "", 0}},
      {"[", {'\0', {0, 0, 0, 0}, "", 0}},
      {"mA", {'A', {0, 0, 0, 0}, "", 0}},
      {"[=7h", {'=', {0, 0, 0, 0}, "7h", 2}},
      {"[mHi!", {'m', {0, 0, 0, 0}, "Hi\\!", 3}},
      {"[m\\", {'m', {0, 0, 0, 0}, "\\\\", 1}},
      {"[ma|b", {'m', {0, 0, 0, 0}, "a\\|b", 3}},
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

TEST(SplitSegment, LongParametersAndTextAreKeptWhole) {
  std::string segment = "[" + std::string(40, ';') + "12;34" + "m" + std::string(300, '!');
  Split got = split(segment);
  EXPECT_EQ(got.final, 'm');
  EXPECT_EQ(got.args, (Args{12, 34, 0, 0}));
  EXPECT_EQ(got.text_len, 300);
  EXPECT_EQ(got.text.size(), 600u);
}

// Every position in runs shorter and longer than a word, among bytes of every other value.
TEST(FindAnyOf, FirstStopByteAtAnyPosition) {
  const char stops[] = {'\\', '!', '|'};
  for (std::size_t n = 0; n <= 24; ++n) {
    for (std::size_t at = 0; at <= n; ++at) {
      for (char stop : stops) {
        std::string bytes;
        for (std::size_t i = 0; bytes.size() < n; ++i) {
          char c = static_cast<char>((i * 37 + n) % 256);
          if (c != '\\' && c != '!' && c != '|') bytes += c;
        }
        if (at < n) bytes[at] = stop;
        if (at + 1 < n) bytes[at + 1] = '\\';  // a later stop must not win
        const char* found = find_any_of(bytes.data(), bytes.data() + n, '\\', '!', '|');
        EXPECT_EQ(static_cast<std::size_t>(found - bytes.data()), at) << n << " " << at;
      }
    }
  }
}

TEST(IsFinal, ExactlyTheCommandLettersAndNul) {
  for (int c = 0; c < 256; ++c) {
    bool want = c == 0 || std::string("ABCDHJKfmsu=").find(char(c)) != std::string::npos;
    EXPECT_EQ(is_final(char(c)), want) << c;
  }
}

// A conversion that writes into strings, for commands in isolation.
struct Screen {
  std::string rip, console;
  std::unique_ptr<Conversion> c = std::make_unique<Conversion>();
  Screen() {
    c->rip.out.memory = &rip;
    c->console.memory = &console;
  }
  int16_t run(const std::string& segment) {
    int16_t status = parse_segment(*c, segment.data(), segment.size());
    rip_flush(c->rip);
    return status;
  }
};

TEST(DoCommand, CursorMovesClampsAndSaves) {
  struct Case {
    const char* name;
    std::vector<const char*> segments;
    int32_t curx, cury;
  };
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
  const Case cases[] = {
      {{"[1;34m", "[0;37m"}, 1, 37, 40}, {{"[1;5;33m"}, 5, 33, 40},      {{"[31;32m"}, 0, 32, 40},
      {{"[33;44m", "[1;0m"}, 1, 33, 44}, {{"[33;44m", "[m"}, 0, 37, 40}, {{"[50;-1m"}, 0, 37, 40},
      {{"[1;2;3;4;31m"}, 4, 37, 40},
  };
  for (const Case& c : cases) {
    Screen s;
    for (const char* segment : c.segments) ASSERT_EQ(s.run(segment), 0);
    EXPECT_EQ(s.c->term.attr, c.attr) << c.segments.back();
    EXPECT_EQ(s.c->term.fgcolor, c.fgcolor) << c.segments.back();
    EXPECT_EQ(s.c->term.bgcolor, c.bgcolor) << c.segments.back();
  }
}

TEST(DoCommand, TextIsPlacedOrDropped) {
  struct Case {
    const char* segment;
    const char* rip;
    int64_t line_len;
  };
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
    EXPECT_EQ(s.c->rip.line_len, c.line_len) << c.segment;
  }
}

TEST(DoCommand, NoCommandLetterPrintsTheDiagnosticAndFails) {
  Screen s;
  ASSERT_EQ(s.run("[1;78HABCDE"), 0);
  s.rip.clear();
  EXPECT_EQ(s.run("[12;-7;70000;3;4?"), 3);
  EXPECT_EQ(s.console, "Error Command \0, Curx 83,Cury 1, Text , Args, 12, -7, 4464, 3\n"s);
  EXPECT_EQ(s.rip, "");
  EXPECT_EQ(s.c->term.curx, 83);
}

TEST(ContinueText, PiecesFollowTheirCommand) {
  Screen s;
  ASSERT_EQ(s.run("[1;78HABCDE"), 0);
  continue_text(*s.c, "FG", 2);
  EXPECT_EQ(s.c->term.curx, 82);
  rip_flush(s.c->rip);
  EXPECT_EQ(s.rip, "|BH400HK09|@H400ABCDE|BHK00HK09|@HK00FG");

  Screen dropped;
  ASSERT_EQ(dropped.run("[KABC"), 0);
  continue_text(*dropped.c, "FG", 2);
  rip_flush(dropped.c->rip);
  EXPECT_EQ(dropped.rip, "");
}

}  // namespace
}  // namespace zux
