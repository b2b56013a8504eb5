// The cells of a row as the readers of menu hotkeys see them: leaders, brackets, keys
// between brackets, labels and stretches of text.
#include "menu/menu_cells.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/cp437.h"

namespace zux::flat {

namespace {

// The longest key between brackets, as in "[/SE] Send Message", but for a named key.
constexpr int MAX_BRACKETED_KEY = 3;
// The longest key name between brackets: "[BACKSPACE]".
constexpr int MAX_KEY_NAME = 9;
// A label has at least this many letters.
constexpr int MIN_LABEL_LETTERS = 2;
// At least LABEL_LETTERS_IN of every LABEL_LETTERS_OF printable characters of a label are
// letters: "Y$YY$Y:$$l$" is ASCII art.
constexpr int LABEL_LETTERS_IN = 3;
constexpr int LABEL_LETTERS_OF = 4;
// A label has fewer words than this: a longer line is prose.
constexpr int MAX_LABEL_WORDS = 8;
// The most cells of a leader ("M.........Messages") between a key and its label.
constexpr int MAX_LEADER = 40;

// CP437 dots that draw leaders: the middle dot and the small middle dot; and the bars that
// set a key apart from its label ("[1]│ Newscan").
constexpr uint8_t MIDDLE_DOT = 0xFA;
constexpr uint8_t BULLET_DOT = 0xF9;
constexpr uint8_t THIN_BAR = 0xB3;
constexpr uint8_t DOUBLE_BAR = 0xBA;
// The most cells of filling between the name of a field to fill in and its colon.
constexpr int MAX_FIELD_FILL = 18;

// What a label's cells hold, counted as it is read.
struct LabelCount {
  int last = -1;    // its last cell
  int text = 0;     // printable characters
  int letters = 0;  // of them, letters
  int longest = 0;  // letters in a row, at most
  int words = 1;
};

// Whether the colon of the name of a field to fill in follows `last`, after a filling of
// glyphs, dots or blanks ("username..: ", "Text Style       : %ET1").
bool colon_follows(Row row, int last) {
  for (int k = last + 1; k <= last + MAX_FIELD_FILL; ++k) {
    uint8_t g = glyph_at(row, k);
    if (g == ':') return !is_text(glyph_at(row, k + 1));
    if (is_alnum(g)) return false;
  }
  return false;
}

// Whether the label counted is words, not ASCII art, prose or the name of a field to fill in
// ("Name:", "username##: ").
bool is_label(Row row, const LabelCount& count) {
  bool lettered = count.letters * LABEL_LETTERS_OF >= count.text * LABEL_LETTERS_IN;
  bool short_enough = count.words < MAX_LABEL_WORDS;
  bool field_name = glyph_at(row, count.last) == ':' || colon_follows(row, count.last);
  return count.longest >= MIN_LABEL_LETTERS && lettered && short_enough && !field_name;
}

}  // namespace

bool is_leader(uint8_t g) {
  return g == ' ' || g == '.' || g == ':' || g == '-' || g == '=' || g == '>' || g == MIDDLE_DOT ||
         g == BULLET_DOT || g == THIN_BAR || g == DOUBLE_BAR;
}

char closing_bracket(uint8_t g) {
  switch (g) {
    case '[': return ']';
    case '(': return ')';
    case '<': return '>';
    case '{': return '}';
    case RIGHT_HALF: return static_cast<char>(LEFT_HALF);
    default: return 0;
  }
}

bool is_bracket(uint8_t g) {
  return closing_bracket(g) != 0 || g == ']' || g == ')' || g == '>' || g == '}' || g == LEFT_HALF;
}

std::string bracketed_key(Row row, int col, int& close) {
  char closing = closing_bracket(glyph_at(row, col));
  if (!closing || is_alnum(glyph_at(row, col - 1))) return "";
  if (is_bracket(glyph_at(row, col + 1)) && glyph_at(row, col + 2) == closing) {
    close = col + 2;  // "[]] Next Area", "[<] Prev Conf": a bracket is the key
    return std::string(1, static_cast<char>(glyph_at(row, col + 1)));
  }
  std::string key;
  for (close = col + 1; close <= col + MAX_KEY_NAME + 2; ++close) {
    uint8_t g = glyph_at(row, close);
    if (g == static_cast<uint8_t>(closing)) break;
    bool blank_around = g == ' ' && (key.empty() || glyph_at(row, close + 1) == closing);
    if (blank_around) continue;
    if (!is_text(g) || is_bracket(g) || g == ',') return "";  // "[, ]": two keys, not one
    key += static_cast<char>(g);
  }
  std::string named;
  bool closed = glyph_at(row, close) == static_cast<uint8_t>(closing);
  bool short_key = key.size() <= MAX_BRACKETED_KEY || named_key(key, named);
  // "<~CM >", "[%TL]": a code the board fills in when it shows the screen, no key.
  bool code = key.size() > 1 && key.find_first_of("~%@") != std::string::npos;
  return closed && short_key && !code ? key : "";
}

int after_leader(Row row, int col) {
  for (int end = col + MAX_LEADER; col < end && col < SCREEN_COLS; ++col) {
    if (!is_leader(glyph_at(row, col))) return is_letter(glyph_at(row, col)) ? col : -1;
  }
  return -1;
}

int label_end(Row row, int col, int limit) {
  if (col < 0 || !is_letter(glyph_at(row, col))) return -1;
  LabelCount count;
  for (int run = 0; col < limit; ++col) {
    uint8_t g = glyph_at(row, col);
    run = is_letter(g) ? run + 1 : 0;
    count.longest = std::max(count.longest, run);
    if (is_text(g)) {
      count.last = col;
      ++count.text;
      count.letters += is_letter(g);
      continue;
    }
    bool word_follows = g == ' ' && col + 1 < limit && is_text(glyph_at(row, col + 1));
    if (!word_follows || starts_bracketed_item(row, col + 1)) break;
    ++count.words;
  }
  return is_label(row, count) ? count.last : -1;
}

int stretch_end(Row row, int col) {
  int last = col;
  for (; col < SCREEN_COLS; ++col) {
    uint8_t g = glyph_at(row, col);
    if (is_text(g)) {
      last = col;
    } else if (g != ' ' || !is_text(glyph_at(row, col + 1))) {
      break;
    }
  }
  return last;
}

std::vector<std::string> words_of(Row row, int col, int last) {
  std::vector<std::string> words;
  bool in_word = false;
  for (; col <= last; ++col) {
    uint8_t g = glyph_at(row, col);
    if (!is_letter(g)) {
      in_word = false;
      continue;
    }
    if (!in_word) words.emplace_back();
    in_word = true;
    words.back() += static_cast<char>(g | 0x20);
  }
  return words;
}

}  // namespace zux::flat
