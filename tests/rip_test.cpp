#include "rip/rip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zux {
namespace {

// A RIP stream that writes into a string.
struct MemoryRip {
  std::string bytes;
  std::unique_ptr<RipStream> rip = std::make_unique<RipStream>();
  MemoryRip() { rip->out.memory = &bytes; }
  const std::string& written() {
    rip_flush(*rip);
    return bytes;
  }
};

TEST(MegaNum, EncodesTwoBase36Digits) {
  struct Case {
    int32_t value;
    const char* digits;
  };
  for (Case c : {Case{0, "00"},
                 {9, "09"},
                 {10, "0A"},
                 {35, "0Z"},
                 {36, "10"},
                 {40, "14"},
                 {632, "HK"},
                 {417, "BL"},
                 {1295, "ZZ"}}) {
    char buf[3] = {'x', 'x', 'x'};
    ASSERT_EQ(to_meganum(c.value, buf), buf) << c.value;
    EXPECT_STREQ(buf, c.digits) << c.value;
  }
}

TEST(MegaNum, OutOfRangeGivesNoStringAndLeavesBuffer) {
  for (int32_t value : {1296, 2000, -1}) {
    char buf[3] = {'a', 'b', '\0'};
    EXPECT_EQ(to_meganum(value, buf), nullptr) << value;
    EXPECT_STREQ(buf, "ab");
  }
}

// Off the screen the conversion fails and leaves both values as they were, the valid one too.
TEST(CellToPixel, TopLeftCornerOfOnScreenCells) {
  struct Case {
    int32_t col, row;
    int16_t status;
    int32_t x, y;
  };
  const Case cases[] = {{1, 1, 0, 0, 0},   {80, 52, 0, 632, 408}, {2, 45, 0, 8, 352},
                        {0, 1, 5, 0, 1},   {81, 1, 5, 81, 1},     {1, 0, 5, 1, 0},
                        {1, 53, 5, 1, 53}, {81, 60, 5, 81, 60}};
  for (Case c : cases) {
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
  for (Case c : {Case{0, 0, 1, 1}, {81, 53, 80, 52}, {-32768, 40000, 1, 52}, {40, 20, 40, 20}}) {
    int32_t x = c.col, y = c.row;
    clamp_cursor(x, y);
    EXPECT_EQ(x, c.want_col);
    EXPECT_EQ(y, c.want_row);
  }
}

TEST(RipStream, LineFeedsAreStoredAsCrLf) {
  MemoryRip m;
  rip_write(*m.rip, "a\nb\n\n", 5);
  EXPECT_EQ(m.written(), "a\r\nb\r\n\r\n");
}

TEST(RipStream, ContentLargerThanTheBufferArrivesWhole) {
  MemoryRip m;
  std::string big(3 * RIP_BUFFER_SIZE + 7, 'x');
  big[RIP_BUFFER_SIZE - 1] = '\n';  // a CR LF that straddles a buffer boundary
  rip_write(*m.rip, big.data(), big.size());
  std::string want = big;
  want.insert(RIP_BUFFER_SIZE - 1, "\r");
  EXPECT_EQ(m.written(), want);
}

TEST(RipStream, HeaderIsChargedInFullTrailerAndEraseNotAtAll) {
  MemoryRip m;
  write_header(*m.rip);
  EXPECT_EQ(m.rip->line_len, 26);
  write_erase(*m.rip);
  write_trailer(*m.rip);
  EXPECT_EQ(m.rip->line_len, 26);
  EXPECT_EQ(m.written(), "!|1K|w0010271610|Y00000100|E|#|#|#");
}

// A text run from a given cursor and line length: what is written and where things end.
struct TextCase {
  const char* name;
  int32_t curx, cury;
  int64_t line_len;
  std::string text;  // as escaped, ready to write
  int32_t columns;
  std::string written;
  int32_t end_curx, end_cury;
  int64_t end_line_len;
};

TEST(PutText, WorkedExamples) {
  const TextCase cases[] = {
      {"after the header", 1, 1, 26, "Hello", 5, "|B00001409|@0000Hello", 6, 1, 45},
      {"second run breaks", 6, 1, 45, "World", 5, "|B14002809|@1400World\r\n!", 11, 1, 0},
      {"line feed moves down and breaks", 11, 1, 0, "Hi\n", 3, "|B28002W09|@2800Hi\r\n\r\n!", 1, 2,
       0},
      {"bar clamped at column 80", 78, 25, 0, "ABCDE", 5, "|BH45CHK5L|@H45CABCDE", 83, 25, 19},
      {"run at column 80", 80, 52, 0, "X", 1, "|BHKBCHKBL|@HKBCX", 81, 52, 15},
      {"bottom row with line feeds", 1, 52, 0, "Line1\nLine2\n", 12,
       "|B00BC2OBL|@00BCLine1\r\nLine2\r\n\r\n!", 1, 52, 0},
      {"escapes count in bytes, not columns", 1, 1, 0, "Hi\\!", 3, "|B00000O09|@0000Hi\\!", 4, 1,
       18},
      {"exactly 60 keeps the line", 1, 1, 45, "A", 1, "|B00000809|@0000A", 2, 1, 60},
      {"61 breaks it", 1, 1, 46, "A", 1, "|B00000809|@0000A\r\n!", 2, 1, 0},
      {"empty run writes nothing, even above 60", 5, 5, 70, "", 0, "", 5, 5, 70},
  };
  for (const TextCase& c : cases) {
    MemoryRip m;
    m.rip->line_len = c.line_len;
    int32_t x = c.curx, y = c.cury;
    put_text(*m.rip, x, y, c.text.data(), c.text.size(), c.columns);
    EXPECT_EQ(m.written(), c.written) << c.name;
    EXPECT_EQ(x, c.end_curx) << c.name;
    EXPECT_EQ(y, c.end_cury) << c.name;
    EXPECT_EQ(m.rip->line_len, c.end_line_len) << c.name;
  }
}

// Colour commands for a series of SGR states, with what each call writes.
TEST(Colors, CommandsOnlyWhenTheCodeChanges) {
  struct Step {
    int16_t attr, fgcolor, bgcolor;
    const char* written;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"first reset writes both", {{0, 37, 40, "|S0100|c07"}}},
      {"bright white equals the initial last code", {{1, 37, 40, "|S0100"}}},
      {"unchanged codes write nothing", {{0, 37, 40, "|S0100|c07"}, {0, 37, 40, ""}}},
      {"attribute alone changes the code", {{0, 33, 40, "|S0100|c06"}, {1, 33, 40, "|c0E"}}},
      {"39 keeps the bright code", {{1, 31, 40, "|S0100|c0C"}, {5, 39, 40, ""}}},
      {"49 keeps the background", {{0, 37, 44, "|S0101|c07"}, {0, 37, 49, ""}}},
      {"both change, fill style first", {{0, 37, 40, "|S0100|c07"}, {1, 33, 44, "|S0101|c0E"}}},
      {"palette swaps red and blue",
       {{0, 31, 41, "|S0104|c04"}, {0, 34, 44, "|S0101|c01"}, {0, 36, 46, "|S0103|c03"}}},
      {"bright colours add 8", {{1, 30, 47, "|S0107|c08"}, {1, 32, 42, "|S0102|c0A"}}},
  };
  for (const Case& c : cases) {
    MemoryRip m;
    ColorState colors;
    std::string want;
    for (const Step& s : c.steps) {
      int64_t before = m.rip->line_len;
      set_bg_color(*m.rip, colors, s.bgcolor);
      set_fg_color(*m.rip, colors, s.attr, s.fgcolor);
      // Each command charges 3, whatever it writes.
      std::string written = s.written;
      EXPECT_EQ(m.rip->line_len - before, 3 * std::count(written.begin(), written.end(), '|'))
          << c.name;
      want += s.written;
    }
    EXPECT_EQ(m.written(), want) << c.name;
  }
}

}  // namespace
}  // namespace zux
