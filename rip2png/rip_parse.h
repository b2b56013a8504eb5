// Splits the bytes of a RIP file into commands and plain text, the way a RIP terminal reads
// its input line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zux::rip2png {

enum class ItemKind { COMMAND, TEXT, LINE_END };

// COMMAND: `name` is the level digits, if any, and the command character ("1K", "c");
// `body` is the rest of the command, its arguments, with its escapes resolved.
// TEXT: `body` is a run of plain text, without its line end.
// LINE_END: the end of a plain-text line.
struct Item {
  ItemKind kind = ItemKind::TEXT;
  std::string name;
  std::string body;
};

// A line starting with "!" holds commands, each begun by "|", and so does the rest of a line
// from a SOH or STX byte; any other line is plain text.
// A backslash takes the next byte as it is, and joins the next line when it ends a line.
std::vector<Item> parse_rip(std::string_view bytes);

}  // namespace zux::rip2png
