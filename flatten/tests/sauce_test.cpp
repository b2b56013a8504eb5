// The SAUCE record: read from the art, kept in what is written of it, and given to flattened
// art that needs one to be read back as it is.
#include "art/tests/sauce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flatten/flatten.h"
#include "flatten/rip_file.h"

namespace zux::flat {
namespace {

constexpr std::size_t RECORD = 128;
constexpr std::size_t FLAGS = 105, FONT_NAME = 106, TITLE = 7;

// The record at the end of a flattened page, or "" where it has none.
std::string record_of(const std::string& page) {
  return ends_in_sauce(page) ? page.substr(page.size() - RECORD) : "";
}

std::string font_of(const std::string& record) {
  return std::string(record.c_str() + FONT_NAME);
}

TEST(Sauce, CountingCommentsThatAreNotThereCutsNoArt) {
  std::string art(100, 'x');
  std::string input = art + sauce_record(0, false, 1);
  Sauce sauce = read_sauce(input, input.size());
  EXPECT_EQ(sauce.art_end, art.size());
  EXPECT_EQ(sauce.kept.size(), RECORD);
  EXPECT_EQ(+sauce.kept[104], 0);  // the record written back counts no comments
  Terminal t = read_art(input);
  ASSERT_EQ(t.grid.rows, 2);
  EXPECT_EQ(grid_cell(t.grid, 1, 19).glyph, 'x');
  // With its comments, they are no art.
  std::string commented = art + '\x1a' + sauce_comments() + sauce_record(0, false, 1);
  sauce = read_sauce(commented, commented.size());
  EXPECT_EQ(sauce.art_end, art.size() + 1);
  EXPECT_TRUE(sauce.kept.starts_with("COMNT"));
}

struct ReadBack {
  const char* name = "";
  std::string input;
  bool record = false;  // the flattened art ends with a record
  bool ice = false;     // with the iCE flag
  std::string font;     // and this font name
  std::string title;    // and the art's own title
};

std::string titled(const std::string& art, const std::string& title, bool ice) {
  std::string record = sauce_record(80, ice);
  record.replace(TITLE, title.size(), title);
  return art + '\x1a' + record;
}

const std::vector<ReadBack> READ_BACK = {
    {"art without bright backgrounds needs no record", "\x1b[31;44mA", false, false, "", ""},
    {"bright backgrounds, written as blink, need the iCE flag", "\x1b[1;31;104mA", true, true, "",
     ""},
    {"bytes that could be taken for UTF-8 need the CP437 font", "\xE2\x96\x93\xFF", true, false,
     "IBM VGA", ""},
    // "Γûô" in UTF-8, whose CP437 bytes are "▓" in UTF-8.
    {"UTF-8 art whose CP437 bytes are UTF-8 again", "\xCE\x93\xC3\xBB\xC3\xB4", true, false,
     "IBM VGA", ""},
    {"the art's own record is kept, with the iCE flag it needs",
     titled("\x1b[1;31;104mA", "Harbour", false), true, true, "", "Harbour"},
    {"the art's own record gets the font name it needs",
     titled("\xE2\x96\x93\xFF", "Harbour", false), true, false, "IBM VGA", "Harbour"},
};

void PrintTo(const ReadBack& c, std::ostream* os) {
  *os << c.name;
}

class FlattenedArt : public testing::TestWithParam<ReadBack> {};

TEST_P(FlattenedArt, ReadsBackToItsOwnBytes) {
  const ReadBack& c = GetParam();
  FlatResult first = flatten_memory(c.input, {});
  const std::string& page = first.pages.front().bytes;
  std::string record = record_of(page);
  EXPECT_EQ(!record.empty(), c.record);
  if (!record.empty()) {
    EXPECT_EQ(record[FLAGS] & 1, c.ice ? 1 : 0);
    EXPECT_EQ(font_of(record), c.font);
    EXPECT_EQ(record.substr(TITLE, std::string(c.title).size()), c.title);
  }
  FlatResult again = flatten_memory(page, {});
  EXPECT_EQ(again.pages.front().bytes, page);
}

INSTANTIATE_TEST_SUITE_P(Sauce, FlattenedArt, testing::ValuesIn(READ_BACK));

// The record's text stands after the RIP file's closing commands: a line end or a Ctrl-A or
// Ctrl-B in it would let a RIP terminal read the rest as commands. In the RIP file each is a
// space; the flattened art keeps the record as it is.
TEST(Sauce, InTheRipFileHoldsNoLineEndOrCommandStart) {
  std::string record = sauce_record(80, false, 1);
  const std::string title = "Hi\r\n!|c0E|B0000HI9Q|#";
  record.replace(TITLE, title.size(), title);
  std::string line = "x\n!|c0E\x01|B\x02|#";
  line.resize(64, ' ');
  std::string comment = "COMNT" + line;
  std::string input = "A\x1a" + comment + record;
  FlatResult result = flatten_memory(input, {});
  EXPECT_NE(result.pages.front().bytes.find(title), std::string::npos);
  const std::string rip = "!|1K|#|#|#\r\n";
  std::string with_record = with_rip_sauce(rip, result);
  ASSERT_TRUE(with_record.starts_with(rip + "\x1a" + "COMNT"));
  std::string appended = with_record.substr(rip.size());
  EXPECT_NE(appended.find("Hi  !|c0E|B0000HI9Q|#"), std::string::npos);
  EXPECT_NE(appended.find("x !|c0E |B |#"), std::string::npos);
  for (char c : appended.substr(1, appended.size() - RECORD + 90 - 1)) {
    EXPECT_FALSE(c == '\r' || c == '\n' || c == '\x01' || c == '\x02');
  }
}

}  // namespace
}  // namespace zux::flat
