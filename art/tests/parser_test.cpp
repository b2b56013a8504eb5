// The byte parser on its own: bytes in, events out, whatever the events go on to mean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "art/tests/case_name.h"

namespace zux::flat {
namespace {

using namespace std::string_literals;

// An event in words: "text AB", "control 10", "escape 7", "csi m 1,-,31" ("-" an empty
// parameter), "string ]"; "private" where a private marker or an intermediate byte came first.
std::string describe(const Event& event) {
  // The cases that return here never reach the private marker check at the end; only ESCAPE and
  // CSI can have " private" added.
  std::string words;
  switch (event.kind) {
    case EventKind::TEXT: return "text " + std::string(event.text);
    case EventKind::CONTROL: return "control " + std::to_string(event.byte);
    case EventKind::STRING: return "string "s + static_cast<char>(event.byte);
    case EventKind::ESCAPE: words = "escape "s + static_cast<char>(event.byte); break;
    case EventKind::CSI:
      words = "csi "s + static_cast<char>(event.byte) + " ";
      // Parameters are read for CSI events alone. With none the loop adds nothing, so ESC[m gives
      // "csi m " with its trailing space, and the expected words must keep that space.
      for (int i = 0; i < event.params->count; ++i) {
        int value = event.params->values[static_cast<std::size_t>(i)];
        // A negative value marks a parameter left empty, which keeps it apart from a written 0:
        // ESC[1;;0:31m gives "1,-,0,31".
        words += (i ? "," : "") + (value < 0 ? "-" : std::to_string(value));
      }
      break;
  }
  return event.private_or_intermediate ? words + " private" : words;
}

// The events of the pieces, read one after the other by one parser.
std::vector<std::string> events_of(const std::vector<std::string>& pieces) {
  // One parser serves every piece, since a sequence cut at the end of a piece is finished from the
  // state it holds. A new parser for each piece would break the last row of the table.
  Parser parser;
  std::vector<std::string> events;
  for (const std::string& piece : pieces) {
    // The position counts within one piece, so it starts again at 0 while the parser's state
    // carries on.
    std::size_t at = 0;
    Event event;
    while (next_event(parser, piece, at, event)) events.push_back(describe(event));
  }
  return events;
}

struct ParseCase {
  const char* name = "";
  // More than one piece only where the cut itself is tested: "A\x1b[3", "1", ";4", "4mB" must read
  // as ESC[31;44m between two glyphs.
  std::vector<std::string> pieces;
  std::vector<std::string> events;
};

// Some literals are cut in two after a hex escape because C++ takes every hex digit that follows
// into it: "\x1b" "7" is ESC and a 7, while "\x1b7" would be one escape. The s suffix keeps a NUL
// byte that a plain literal would end at.
const ParseCase CASES[] = {
    {"glyphs run up to a control byte",
     {"AB\r\nC\x7f\xdb"},
     {"text AB", "control 13", "control 10", "text C\x7f\xdb"}},
    {"C0 bytes other than ESC are controls", {"\x01\x00"s}, {"control 1", "control 0"}},
    {"parameters come split, empty ones apart from 0",
     {"\x1b[1;;0:31m\x1b[m\x1b[;m"},
     {"csi m 1,-,0,31", "csi m ", "csi m -,-"}},
    {"large values clamp", {"\x1b[123456789C"}, {"csi C 99999"}},
    {"parameters past the sixteenth are dropped",
     {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17H"},
     {"csi H 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"}},
    {"private markers and intermediate bytes",
     {"\x1b[?25l\x1b[2 q"},
     {"csi l 25 private", "csi q 2 private"}},
    {"two-byte escapes",
     {"\x1b"
      "7\x1b(B"},
     {"escape 7", "escape B private"}},
    {"strings are skipped to BEL or ST",
     {"\x1b]0;title\x07"
      "A\x1bPq#1\x1b\\B"},
     {"string ]", "text A", "string P", "text B"}},
    {"ANSI music is skipped to Ctrl-N, a parameter makes it a CSI",
     {"\x1b[MT120CDE\x0e"
      "A\x1b[2M"},
     {"text A", "csi M 2"}},
    {"a control byte cuts a sequence off and is read as itself",
     {"\x1b[1\nA"},
     {"control 10", "text A"}},
    {"an ESC before a glyph is dropped",
     {"\x1b\xdb"
      "A"},
     {"text \xdb"
      "A"}},
    {"a sequence cut between pieces goes on",
     {"A\x1b[3", "1", ";4", "4mB"},
     {"text A", "csi m 31,44", "text B"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failure would print the object's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, GivesTheEvents) {
  EXPECT_EQ(events_of(GetParam().pieces), GetParam().events);
}

// Test names come from case_name, so two rows whose names differ only in punctuation would clash,
// and GoogleTest requires names to be unique.
INSTANTIATE_TEST_SUITE_P(Bytes, ParseTable, testing::ValuesIn(CASES), case_name<ParseCase>);

}  // namespace
}  // namespace zux::flat
