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
  std::string with_record = with_rip_sauce(rip, result).rip;
  ASSERT_TRUE(with_record.starts_with(rip + "\x1a" + "COMNT"));
  std::string appended = with_record.substr(rip.size());
  EXPECT_NE(appended.find("Hi  !|c0E|B0000HI9Q|#"), std::string::npos);
  EXPECT_NE(appended.find("x !|c0E |B |#"), std::string::npos);
  for (char c : appended.substr(1, appended.size() - RECORD + 90 - 1)) {
    EXPECT_FALSE(c == '\r' || c == '\n' || c == '\x01' || c == '\x02');
  }
}

// A RIP file of `size` bytes, its closing commands last.
std::string rip_of_size(std::size_t size) {
  std::string rip = "!|1K|" + std::string(size - 11, 'x') + "|#|#|#";
  return rip;
}

struct RipRecord {
  const char* name = "";
  std::string rip;
  std::string title;      // the art's title
  std::string tinfo4;     // the art's TInfo4, two bytes, where not 0
  std::size_t size = 0;   // the size the record gives the RIP file
  bool left_out = false;  // the record cannot be written honestly
  int comments = 0;       // the art's comment lines
};

// Sizes whose little-endian bytes hold a line break and then "!", or a Ctrl-A before "|".
const std::vector<RipRecord> RIP_RECORDS = {
    {"after the closing commands, where a | would start one, the record begins a line",
     "!|1K|#|#|#", "Harbour |S0109|B0000HI9Q|#", "", 12, false},
    {"a RIP file that ends a line takes the record as it is", "!|1K|#|#|#\r\n", "Harbour", "", 12,
     false},
    {"the art's TInfo4 reading as a line break and \"!\" is 0 for a RIP file", rip_of_size(20),
     "Harbour", "\n!", 22, false},
    {"a size of 8458 bytes (0x210A: LF, \"!\") leaves the record out", rip_of_size(8456), "",
     "\0\0", 8458, true},
    {"a size of 8461 bytes (0x210D: CR, \"!\") leaves the record out", rip_of_size(8459), "",
     "\0\0", 8461, true},
    {"124 comment lines, a \"|\" after the Ctrl-A and NULs of the fixed fields, keep the record",
     rip_of_size(20), "", "", 22, false, 124},
    {"a size of 8459 bytes, beside them, keeps the record", rip_of_size(8457), "", "", 8459, false},
    {"a size of 31745 bytes (0x7C01: Ctrl-A, \"|\") leaves the record out", rip_of_size(31743), "",
     "", 31745, true},
    {"a size of 2162698 bytes (0x21000A: LF, NUL, \"!\") leaves the record out",
     rip_of_size(2162696), "", "", 2162698, true},
    {"a size of 8134922 bytes (0x7C210A: LF, \"!|\") leaves the record out", rip_of_size(8134920),
     "", "", 8134922, true},
};

void PrintTo(const RipRecord& c, std::ostream* os) {
  *os << c.name;
}

// Whether a RIP terminal would read commands in `bytes`, as SyncTERM does: a line break, then
// "!", with any NUL or SUB between, or a Ctrl-A or Ctrl-B just before a "|".
bool starts_commands(const std::string& bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if ((bytes[i] == '\x01' || bytes[i] == '\x02') && bytes[i + 1] == '|') return true;
    std::size_t next = bytes.find_first_not_of(std::string("\0\x1a", 2), i + 1);
    bool line = bytes[i] == '\r' || bytes[i] == '\n';
    if (line && next != std::string::npos && bytes[next] == '!') return true;
  }
  return false;
}

class RipFileRecord : public testing::TestWithParam<RipRecord> {};

TEST_P(RipFileRecord, IsOnALineOfItsOwnAndReadsAsNoCommands) {
  const RipRecord& c = GetParam();
  std::string record = sauce_record(80, false);
  record.replace(TITLE, c.title.size(), c.title);
  if (!c.tinfo4.empty()) record.replace(102, 2, c.tinfo4);
  record[104] = static_cast<char>(c.comments);
  FlatResult result;
  result.sauce = c.comments > 0 ? "COMNT" + std::string(64 * c.comments, 'c') + record : record;
  RipWithSauce written = with_rip_sauce(c.rip, result);
  EXPECT_EQ(written.left_out, c.left_out);
  if (c.left_out) {
    EXPECT_TRUE(written.rip == c.rip);
    return;
  }
  const std::string& rip = written.rip;
  ASSERT_EQ(rip.size(), c.size + 1 + result.sauce.size());
  EXPECT_TRUE(rip.starts_with(c.rip));
  EXPECT_EQ(rip.substr(c.rip.size(), c.size - c.rip.size()), c.size > c.rip.size() ? "\r\n" : "");
  std::string written_record = rip.substr(rip.size() - RECORD);
  std::size_t size = 0;
  for (int i = 3; i >= 0; --i)
    size = size * 256 + static_cast<unsigned char>(written_record[90 + i]);
  EXPECT_EQ(size, c.size);
  EXPECT_EQ(written_record.substr(TITLE, c.title.size()), c.title);
  EXPECT_EQ(written_record.substr(102, 2), std::string(2, '\0'));
  EXPECT_FALSE(starts_commands(rip.substr(c.rip.size() - 1)));
}

INSTANTIATE_TEST_SUITE_P(Sauce, RipFileRecord, testing::ValuesIn(RIP_RECORDS));

}  // namespace
}  // namespace zux::flat
