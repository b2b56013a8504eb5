/*
 * Checks parse_rip by flattening the items it returns into one line of text and comparing that
 * with the line a case expects. describe does the flattening, so a single comparison covers the
 * kind, name, body and order of the items. A mismatch prints both lines with the case's label.
 */
#include <gtest/gtest.h>

#include <string>

#include "rip2png/rip_parse.h"

namespace zux::rip2png {
namespace {

// Items in a compact form: C:name(args) for commands, T(text) and N for line ends.
std::string describe(const std::vector<Item>& items) {
  std::string out;
  for (const Item& item : items) {
    // The space goes before an item, not after it, so no items give "" and the expected lines need
    // no trailing blank.
    if (!out.empty()) out += ' ';
    if (item.kind == ItemKind::COMMAND) out += "C:" + item.name + "(" + item.body + ")";
    if (item.kind == ItemKind::TEXT) out += "T(" + item.body + ")";
    if (item.kind == ItemKind::LINE_END) out += "N";
  }
  return out;
}

struct ParseCase {
  const char* what;
  std::string input;
  std::string items;
};

TEST(ParseRip, SplitsLinesIntoCommandsAndText) {
  // In the joined-lines case the backslash and the line end after it both vanish: S01, backslash,
  // CR LF, 0E becomes one command with the body 010E.
  const ParseCase cases[] = {
      {"typical line", "!|1K|w0010271610|Y00000100|S0100|c0E|B00001409|@0000Hello|#|#|#\r\n",
       "C:1K() C:w(0010271610) C:Y(00000100) C:S(0100) C:c(0E) C:B(00001409) C:@(0000Hello) "
       "C:#() C:#() C:#()"},
      {"escapes resolved", "!|@0000a\\|b\\\\c\\!d", "C:@(0000a|b\\c!d)"},
      {"backslash joins lines", "!|S01\\\r\n0E|B\\\n00", "C:S(010E) C:B(00)"},
      {"lone LF ends a line", "!|c0E\nhi", "C:c(0E) T(hi)"},
      {"line end inside a text command", "!|@0000AB\r\nCD\r\n!|#", "C:@(0000AB) T(CD) N C:#()"},
      {"bytes before the first bar dropped", "!xy|#", "C:#()"},
      {"plain text keeps bars and backslashes", "a|b\\c\r\n", "T(a|b\\c) N"},
      {"bang only counts at a line start", "x!|c0E", "T(x!|c0E)"},
      {"empty line is a line end", "\r\n\r\n", "N N"},
      {"lone CR stays in the text", "a\rb\n", "T(a\rb) N"},
      {"level digit belongs to the name", "!|1K|12|2", "C:1K() C:12() C:2()"},
      {"empty command before a bar", "!||c01", "C:() C:c(01)"},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(describe(parse_rip(c.input)), c.items) << c.what;
  }
}

}  // namespace
}  // namespace zux::rip2png
