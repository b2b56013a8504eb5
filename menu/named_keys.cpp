// named_key: the keys that boards draw by name, and the bytes a click on one sends, in one
// table; control keys drawn as "Ctrl-X" or "^X" are read by their letter.
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "menu/menu.h"

namespace zux::flat {

namespace {

// A key's name in capitals, and what pressing it sends; nullptr for a key that sends a
// sequence one click cannot, an arrow, a function key or an editing key.
struct NamedKey {
  const char* name = "";
  const char* keys = nullptr;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"ESC", "\x1b"},     {"ESCAPE", "\x1b"},  {"TAB", "\t"},         {"ENTER", "\r"},
    {"RETURN", "\r"},    {"CR", "\r"},        {"SPACE", " "},        {"SPC", " "},
    {"SPACEBAR", " "},   {"BACKSPACE", "\b"}, {"BKSP", "\b"},        {"BKSPC", "\b"},
    {"UP", nullptr},     {"DOWN", nullptr},   {"DN", nullptr},       {"LEFT", nullptr},
    {"RIGHT", nullptr},  {"HOME", nullptr},   {"END", nullptr},      {"PGUP", nullptr},
    {"PGDN", nullptr},   {"PAGEUP", nullptr}, {"PAGEDOWN", nullptr}, {"INS", nullptr},
    {"INSERT", nullptr}, {"DEL", nullptr},    {"DELETE", nullptr},
};

// The shortest and longest name of a key drawn with its letter: "^X", "CTRL-X".
constexpr std::string_view CONTROL_PREFIXES[] = {"^", "CTRL-", "CTRL+", "CTRL", "CTL-", "CTL+"};
// Control characters are the characters 64 below "@", "A".."Z", "[", "\", "]", "^", "_".
constexpr char CONTROL_FIRST = '@';
constexpr char CONTROL_LAST = '_';
constexpr int CONTROL_OFFSET = 0x40;

std::string capitals(std::string_view drawn) {
  std::string upper;
  for (char c : drawn) {
    if (c == ' ') continue;  // "PG UP", "CTRL X"
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

// "F1" .. "F12": a function key.
bool is_function_key(std::string_view upper) {
  if (upper.size() < 2 || upper.size() > 3 || upper[0] != 'F') return false;
  for (char c : upper.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return upper[1] != '0';
}

// "Ctrl-X", "^X", "CTRL+Y": the control character of the letter, as one byte.
bool control_key(std::string_view upper, std::string& keys) {
  for (std::string_view prefix : CONTROL_PREFIXES) {
    if (upper.size() != prefix.size() + 1 || !upper.starts_with(prefix)) continue;
    char letter = upper.back();
    if (letter <= CONTROL_FIRST || letter > CONTROL_LAST) return false;
    keys = std::string(1, static_cast<char>(letter - CONTROL_OFFSET));
    return true;
  }
  return false;
}

}  // namespace

bool named_key(std::string_view drawn, std::string& keys) {
  std::string upper = capitals(drawn);
  keys.clear();
  if (upper.size() < 2) return false;
  for (const NamedKey& key : NAMED_KEYS) {
    if (upper != key.name) continue;
    if (key.keys) keys = key.keys;
    return true;
  }
  return is_function_key(upper) || control_key(upper, keys);
}

}  // namespace zux::flat
