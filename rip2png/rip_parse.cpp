#include "rip2png/rip_parse.h"

namespace zux::rip2png {

// The length of the line end at `at`: 2 for CR LF, 1 for LF, 0 when there is none.
static std::size_t line_end_at(std::string_view bytes, std::size_t at) {
  if (at < bytes.size() && bytes[at] == '\n') return 1;
  if (at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n') return 2;
  return 0;
}

static bool is_level_digit(char c) {
  return c >= '1' && c <= '9';
}

static bool is_name_char(std::string_view bytes, std::size_t at) {
  return at < bytes.size() && bytes[at] != '|' && line_end_at(bytes, at) == 0;
}

// The most level digits a name has: a level and up to eight sub-levels.
constexpr std::size_t MOST_LEVEL_DIGITS = 9;

// Reads a command's name just after its "|": its level digits, if any, the first 1 to 9 and
// the others any digit, and the command character.
static std::size_t read_name(std::string_view bytes, std::size_t at, std::string& name) {
  std::size_t length = 0;
  while (length < MOST_LEVEL_DIGITS && is_name_char(bytes, at + length) &&
         (length ? bytes[at + length] >= '0' && bytes[at + length] <= '9'
                 : is_level_digit(bytes[at])) &&
         is_name_char(bytes, at + length + 1)) {
    ++length;
  }
  if (is_name_char(bytes, at + length)) ++length;
  name.assign(bytes.data() + at, length);
  return at + length;
}

// Reads the commands of a line that starts with "!", SOH or STX at `at`; returns where the
// next line starts. Bytes before the first "|" belong to no command and are dropped.
static std::size_t read_command_line(std::string_view bytes, std::size_t at,
                                     std::vector<Item>& items) {
  Item* command = nullptr;
  ++at;
  while (at < bytes.size()) {
    if (std::size_t end = line_end_at(bytes, at)) return at + end;
    char c = bytes[at];
    if (c == '\\') {
      std::size_t joined = line_end_at(bytes, at + 1);
      if (joined) {
        at += 1 + joined;
        continue;
      }
      if (command && at + 1 < bytes.size()) command->body += bytes[at + 1];
      at += 2;
      continue;
    }
    if (c == '|') {
      items.push_back(Item{ItemKind::COMMAND, "", ""});
      command = &items.back();
      at = read_name(bytes, at + 1, command->name);
      continue;
    }
    if (command) command->body += c;
    ++at;
  }
  return at;
}

// SOH and STX begin commands anywhere in a line, where "!" begins them only at its start.
static bool starts_commands_anywhere(char c) {
  return c == '\x01' || c == '\x02';
}

// Reads plain text up to the line's end, or up to the SOH or STX that begins commands.
static std::size_t read_text_line(std::string_view bytes, std::size_t at,
                                  std::vector<Item>& items) {
  std::size_t start = at;
  while (at < bytes.size() && line_end_at(bytes, at) == 0 && !starts_commands_anywhere(bytes[at])) {
    ++at;
  }
  if (at > start)
    items.push_back(Item{ItemKind::TEXT, "", std::string(bytes.substr(start, at - start))});
  if (at < bytes.size() && starts_commands_anywhere(bytes[at]))
    return read_command_line(bytes, at, items);
  if (std::size_t end = line_end_at(bytes, at)) {
    items.push_back(Item{ItemKind::LINE_END, "", ""});
    at += end;
  }
  return at;
}

std::vector<Item> parse_rip(std::string_view bytes) {
  std::vector<Item> items;
  std::size_t at = 0;
  while (at < bytes.size()) {
    bool commands = bytes[at] == '!' || starts_commands_anywhere(bytes[at]);
    at = commands ? read_command_line(bytes, at, items) : read_text_line(bytes, at, items);
  }
  return items;
}

}  // namespace zux::rip2png
