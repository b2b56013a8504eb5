// find_menu_items: each row is read left to right for the start of an item in one of the
// three styles; a window with fewer than MIN_ITEMS of them, or fewer different keys, is taken
// for a picture, a logo or prose, and gets none.
#include "menu/menu.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace zux::flat {

namespace {

// A menu offers at least this many different keys: one or two look-alikes are more often a
// "(C)opyright" or a numbered line of prose.
constexpr int MIN_ITEMS = 3;
// The longest key between brackets, as in "[/SE] Send Message".
constexpr int MAX_BRACKETED_KEY = 3;
// A label has at least this many letters.
constexpr int MIN_LABEL_LETTERS = 2;
// At least LABEL_LETTERS_IN of every LABEL_LETTERS_OF printable characters of a label are
// letters: "Y$YY$Y:$$l$" is ASCII art.
constexpr int LABEL_LETTERS_IN = 3;
constexpr int LABEL_LETTERS_OF = 4;
// The widest gap between a key of its own and its label.
constexpr int MAX_KEY_GAP = 4;
// A label has fewer words than this: a longer line is prose.
constexpr int MAX_LABEL_WORDS = 8;
// At least KEYS_IN of every KEYS_OF items have a key of their own: a word repeated in a
// picture is no menu.
constexpr int KEYS_IN = 3;
constexpr int KEYS_OF = 4;
// A label with a highlighted letter has at least this many letters, so that the colours of
// the others show which letter stands out.
constexpr int MIN_HIGHLIGHTED_LETTERS = 3;
// The most cells of a leader ("M.........Messages") between a key and its label.
constexpr int MAX_LEADER = 40;

// CP437 dots that draw leaders: the middle dot and the small middle dot.
constexpr uint8_t MIDDLE_DOT = 0xFA;
constexpr uint8_t BULLET_DOT = 0xF9;

struct Row {
  const Cell* cells = nullptr;
};

uint8_t glyph_at(Row row, int col) {
  return col < 0 || col >= SCREEN_COLS ? ' ' : row.cells[col].glyph;
}

bool is_letter(uint8_t g) {
  uint8_t lower = g | 0x20;
  return lower >= 'a' && lower <= 'z';
}

bool is_alnum(uint8_t g) {
  return is_letter(g) || (g >= '0' && g <= '9');
}

// Text is printable ASCII; blanks and the CP437 glyphs of pictures are not.
bool is_text(uint8_t g) {
  return g > ' ' && g < 0x7F;
}

bool is_leader(uint8_t g) {
  return g == ' ' || g == '.' || g == ':' || g == '-' || g == '=' || g == '>' || g == MIDDLE_DOT ||
         g == BULLET_DOT;
}

// Punctuation that ASCII art and text fields are drawn with (":::", "...", "._"), never a key
// of its own.
bool is_drawing_mark(uint8_t g) {
  return std::string_view(".:;,'\"`_|\\").find(static_cast<char>(g)) != std::string_view::npos;
}

char closing_bracket(uint8_t g) {
  switch (g) {
    case '[': return ']';
    case '(': return ')';
    case '<': return '>';
    case '{': return '}';
    default: return 0;
  }
}

bool is_bracket(uint8_t g) {
  return closing_bracket(g) != 0 || g == ']' || g == ')' || g == '>' || g == '}';
}

// The key between the brackets that open at `col`, blanks around it left out ("[ 1]"), or
// "" when there is none; `close` is where the bracket closes.
std::string bracketed_key(Row row, int col, int& close) {
  char closing = closing_bracket(glyph_at(row, col));
  if (!closing || is_alnum(glyph_at(row, col - 1))) return "";
  if (is_bracket(glyph_at(row, col + 1)) && glyph_at(row, col + 2) == closing) {
    close = col + 2;  // "[]] Next Area", "[<] Prev Conf": a bracket is the key
    return std::string(1, static_cast<char>(glyph_at(row, col + 1)));
  }
  std::string key;
  for (close = col + 1; close <= col + MAX_BRACKETED_KEY + 2; ++close) {
    uint8_t g = glyph_at(row, close);
    if (g == static_cast<uint8_t>(closing)) break;
    bool blank_around = g == ' ' && (key.empty() || glyph_at(row, close + 1) == closing);
    if (blank_around) continue;
    if (!is_text(g) || is_bracket(g) || g == ',') return "";  // "[, ]": two keys, not one
    key += static_cast<char>(g);
  }
  bool closed = glyph_at(row, close) == static_cast<uint8_t>(closing);
  return closed && key.size() <= MAX_BRACKETED_KEY ? key : "";
}

// The first cell of the label after a leader that starts at `col`, or -1.
int after_leader(Row row, int col) {
  for (int end = col + MAX_LEADER; col < end && col < SCREEN_COLS; ++col) {
    if (!is_leader(glyph_at(row, col))) return is_letter(glyph_at(row, col)) ? col : -1;
  }
  return -1;
}

bool starts_bracketed_item(Row row, int col);

// What a label's cells hold, counted as it is read.
struct LabelCount {
  int last = -1;    // its last cell
  int text = 0;     // printable characters
  int letters = 0;  // of them, letters
  int longest = 0;  // letters in a row, at most
  int words = 1;
};

// Whether the label counted is words, not ASCII art, prose or the name of a field to fill in
// ("Name:").
bool is_label(Row row, const LabelCount& count) {
  bool lettered = count.letters * LABEL_LETTERS_OF >= count.text * LABEL_LETTERS_IN;
  bool short_enough = count.words < MAX_LABEL_WORDS;
  bool field_name = glyph_at(row, count.last) == ':';
  return count.longest >= MIN_LABEL_LETTERS && lettered && short_enough && !field_name;
}

// The last cell of the label that starts at `col`: words of text with single blanks between
// them, up to a wider gap, a picture glyph or the next bracketed key; -1 when it is no label
// (is_label: "T H E" is lettering, "Y$YY$Y:$$l$" ASCII art).
int label_end(Row row, int col) {
  if (col < 0 || !is_letter(glyph_at(row, col))) return -1;
  LabelCount count;
  for (int run = 0; col < SCREEN_COLS; ++col) {
    uint8_t g = glyph_at(row, col);
    run = is_letter(g) ? run + 1 : 0;
    count.longest = std::max(count.longest, run);
    if (is_text(g)) {
      count.last = col;
      ++count.text;
      count.letters += is_letter(g);
      continue;
    }
    bool word_follows = g == ' ' && is_text(glyph_at(row, col + 1));
    if (!word_follows || starts_bracketed_item(row, col + 1)) break;
    ++count.words;
  }
  return is_label(row, count) ? count.last : -1;
}

// "[M]essages", "(G)oodbye", "<Q> Quit".
bool read_bracketed(Row row, int col, MenuItem& item) {
  int close = 0;
  std::string key = bracketed_key(row, col, close);
  if (key.empty()) return false;
  int last = label_end(row, after_leader(row, close + 1));
  if (last < 0) return false;
  item = MenuItem{key, 0, col, last};
  return true;
}

// Whether a bracketed item starts at `col`, which ends the label before it ("[!] Chat
// [/O] Off"); a word in brackets with no label after it belongs to the label ("DOS <Dir>").
bool starts_bracketed_item(Row row, int col) {
  MenuItem item;
  return read_bracketed(row, col, item);
}

// "J. Select", "M) Mail", "1....Last Callers", "$. User Settings": one key at the start of a
// word, a mark, then a blank or a leader before the label.
bool read_marked(Row row, int col, MenuItem& item) {
  uint8_t key = glyph_at(row, col);
  uint8_t mark = glyph_at(row, col + 1);
  if (!is_text(key) || is_bracket(key) || key == '.' || is_text(glyph_at(row, col - 1))) {
    return false;
  }
  if ((mark != '.' && mark != ')') || !is_leader(glyph_at(row, col + 2))) return false;
  int last = label_end(row, after_leader(row, col + 2));
  if (last < 0) return false;
  item = MenuItem{std::string(1, static_cast<char>(key)), 0, col, last};
  return true;
}

// The one letter of the label from `col` through `last` whose colour differs from that of
// all the others, or -1.
int odd_letter(Row row, int col, int last) {
  std::vector<int> letters;
  for (int k = col; k <= last; ++k) {
    if (is_letter(glyph_at(row, k))) letters.push_back(k);
  }
  if (static_cast<int>(letters.size()) < MIN_HIGHLIGHTED_LETTERS) return -1;
  const Cell* c = row.cells;
  uint8_t rest = c[letters[0]].fg == c[letters[1]].fg ? c[letters[0]].fg : c[letters[2]].fg;
  int odd = -1;
  for (int k : letters) {
    if (c[k].fg == rest) continue;
    if (odd >= 0) return -1;
    odd = k;
  }
  return odd;
}

// "Attack", "ReDisplay", "log Off": a label with one letter in another colour than all the
// others, which is the key: a capital, or the first letter of a word.
bool read_highlighted(Row row, int col, MenuItem& item) {
  if (!is_letter(glyph_at(row, col)) || is_text(glyph_at(row, col - 1))) return false;
  int last = label_end(row, col);
  int odd = last < 0 ? -1 : odd_letter(row, col, last);
  if (odd < 0) return false;
  uint8_t key = glyph_at(row, odd);
  bool upper = key >= 'A' && key <= 'Z';
  if (!upper && is_letter(glyph_at(row, odd - 1))) return false;  // "following": a stray colour
  item = MenuItem{std::string(1, static_cast<char>(key)), 0, col, last};
  return true;
}

// The glyphs of the cells from `col` up to `end`.
std::string text_of(Row row, int col, int end) {
  std::string text;
  for (; col < end; ++col) text += static_cast<char>(glyph_at(row, col));
  return text;
}

// "c create message", "/? command help", "R .. read": a key of its own in one colour, a short
// gap or leader, and a label with no letter in that colour.
bool read_keyed(Row row, int col, MenuItem& item) {
  if (is_text(glyph_at(row, col - 1))) return false;
  int end = col;
  while (is_text(glyph_at(row, end)) && !is_bracket(glyph_at(row, end)) &&
         !is_drawing_mark(glyph_at(row, end))) {
    ++end;
  }
  if (end == col || end - col > MAX_BRACKETED_KEY || glyph_at(row, end) != ' ') return false;
  int start = after_leader(row, end);
  int last = start - end <= MAX_KEY_GAP ? label_end(row, start) : -1;
  if (last < 0) return false;
  uint8_t colour = row.cells[col].fg;
  for (int k = col; k <= last; ++k) {
    bool counted = k < end ? is_text(glyph_at(row, k)) : is_letter(glyph_at(row, k));
    if (counted && (row.cells[k].fg == colour) != (k < end)) return false;
  }
  item = MenuItem{text_of(row, col, end), 0, col, last};
  return true;
}

using Reader = bool (*)(Row, int, MenuItem&);

constexpr Reader READERS[] = {read_bracketed, read_marked, read_keyed, read_highlighted};

void read_row(Row row, int number, std::vector<MenuItem>& items) {
  for (int col = 0; col < SCREEN_COLS; ++col) {
    for (Reader reader : READERS) {
      MenuItem item;
      if (!reader(row, col, item)) continue;
      item.row = number;
      items.push_back(item);
      col = item.last_col;
      break;
    }
  }
}

int different_keys(const std::vector<MenuItem>& items) {
  std::set<std::string> keys;
  for (const MenuItem& item : items) keys.insert(item.key);
  return static_cast<int>(keys.size());
}

}  // namespace

std::vector<MenuItem> find_menu_items(const std::vector<Cell>& window) {
  std::vector<MenuItem> items;
  for (int r = 0; r < WINDOW_ROWS; ++r) {
    read_row(Row{&window_cell(window, r, 0)}, r, items);
  }
  int keys = different_keys(items);
  bool menu = keys >= MIN_ITEMS && keys * KEYS_OF >= static_cast<int>(items.size()) * KEYS_IN;
  if (!menu) items.clear();
  return items;
}

}  // namespace zux::flat
