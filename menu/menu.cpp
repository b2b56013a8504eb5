// find_menu_items: the phrases of each row that stand alone (menu_phrases.cpp) are taken
// first; the rest of the row is read left to right for the start of an item in one of the
// styles below. A window with fewer than MIN_ITEMS of those, or fewer different keys, is taken
// for a picture, a logo or prose, and they are dropped.
#include "menu/menu.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "menu/menu_cells.h"

namespace zux::flat {

namespace {

// A menu offers at least this many different keys: one or two look-alikes are more often a
// "(C)opyright" or a numbered line of prose.
constexpr int MIN_ITEMS = 3;
// The longest key of its own, as in "/SE Send Message".
constexpr int MAX_KEY = 3;
// The widest gap between a key of its own and its label.
constexpr int MAX_KEY_GAP = 4;
// A row of this many one-word titles lit at their first letters, or more, heads the columns
// of a table.
constexpr std::size_t MIN_TITLES = 4;
// The word glued to an editor's slash command ("/Ssave") has at least this many letters, and
// a row of them holds at least MIN_SLASH_COMMANDS.
constexpr int MIN_SLASH_WORD = 2;
constexpr long MIN_SLASH_COMMANDS = 3;
// The most blanks between a key and its mark ("ESC : cancel").
constexpr int MAX_MARK_GAP = 2;
// At least KEYS_IN of every KEYS_OF items have a key of their own: a word repeated in a
// picture is no menu.
constexpr int KEYS_IN = 3;
constexpr int KEYS_OF = 4;
// A label with a highlighted letter has at least this many letters, so that the colours of
// the others show which letter stands out.
constexpr int MIN_HIGHLIGHTED_LETTERS = 3;
// The label of an item holds at most this many words: a longer one is a line of prose, the
// rules of a board or a paragraph with its first letter lit, which no caller types a key for.
constexpr std::size_t MAX_LABEL_WORDS = 6;
// No menu counts its items past a number of this many digits.
constexpr std::size_t MAX_NUMBER_DIGITS = 4;

// Punctuation that ASCII art and text fields are drawn with (":::", "...", "._"), never a key
// of its own.
bool is_drawing_mark(uint8_t g) {
  return std::string_view(".:;,'\"`_|\\").find(static_cast<char>(g)) != std::string_view::npos;
}

// "[M]essages", "(G)oodbye", "<Q> Quit", "[Esc] Back".
bool read_bracketed(Row row, int col, MenuItem& item) {
  int close = 0;
  std::string key = bracketed_key(row, col, close);
  if (key.empty()) return false;
  std::string keys;
  bool glued = is_letter(glyph_at(row, close + 1));
  if (glued && key.size() > 1 && named_key(key, keys)) return false;  // "(CR)abulation"
  int last = label_end(row, after_leader(row, close + 1));
  if (last < 0) return false;
  item = MenuItem{key, 0, col, last};
  return true;
}

}  // namespace

// Whether a bracketed item starts at `col`, which ends the label before it ("[!] Chat
// [/O] Off"); a word in brackets with no label after it belongs to the label ("DOS <Dir>").
bool starts_bracketed_item(Row row, int col) {
  MenuItem item;
  return read_bracketed(row, col, item);
}

namespace {

// "Download [2]", "FileDoor DownLoading [2]": a label, then its key between brackets ending
// the stretch of text; the key is one character, a number or a named key, not a word such
// as "[iCE]".
bool read_trailing(Row row, int col, MenuItem& item) {
  if (!is_letter(glyph_at(row, col)) || !starts_word(row, col)) return false;
  int end = stretch_end(row, col);
  int open = end - 1;
  while (open > col && !closing_bracket(glyph_at(row, open))) --open;
  int close = 0;
  std::string key = bracketed_key(row, open, close);
  std::string named;
  bool numbered = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return is_digit(static_cast<uint8_t>(c));
  });
  if (close != end || (key.size() != 1 && !numbered && !named_key(key, named))) return false;
  if (glyph_at(row, open - 1) != ' ' || label_end(row, col, open - 1) < 0) return false;
  item = MenuItem{key, 0, col, end};
  return true;
}

// A key named with a blank inside: "Ctrl Q", "Page Up"; `end` is the cell after it.
bool spaced_name(Row row, int col, int end, std::string& word, int& spaced_end) {
  int next = end + 1;
  while (is_alnum(glyph_at(row, next))) ++next;
  if (glyph_at(row, end) != ' ' || next == end + 1) return false;
  std::string spaced = word + ' ';
  for (int k = end + 1; k < next; ++k) spaced += static_cast<char>(glyph_at(row, k));
  std::string keys;
  if (!named_key(spaced, keys) || named_key(word, keys)) return false;
  word = spaced;
  spaced_end = next;
  return col < next;
}

// The key drawn at `col` on its own: a named key ("ESC", "CTRL+Y", "^X", "Ctrl Q"), or one
// character that is no bracket, drawing mark or mark of a key; `end` is the cell after it.
std::string own_key(Row row, int col, int& end) {
  for (end = col; is_text(glyph_at(row, end)) && glyph_at(row, end) != ':' &&
                  glyph_at(row, end) != '=' && !is_bracket(glyph_at(row, end));
       ++end) {
  }
  std::string word;
  for (int k = col; k < end; ++k) word += static_cast<char>(glyph_at(row, k));
  std::string keys;
  if (spaced_name(row, col, end, word, end)) return word;
  if (end - col > 1 && named_key(word, keys)) return word;
  uint8_t g = glyph_at(row, col);
  end = col + 1;
  uint8_t next = glyph_at(row, col + 2);
  bool marked = glyph_at(row, col + 1) == ' ' && (next == '-' || next == ':') && next != g &&
                glyph_at(row, col + 3) == ' ';  // "= - Center": a mark as a key, then its own
  bool mark =
      std::string_view(".)-=:").find(static_cast<char>(g)) != std::string_view::npos && !marked;
  return is_text(g) && !is_bracket(g) && !is_drawing_mark(g) && !mark
             ? std::string(1, static_cast<char>(g))
             : "";
}

// "J. Select", "M) Mail", "1....Last Callers", "ESC=Exit", "?=HELP", "CR : select",
// "CTRL+Y = Delete Line": a key at the start of a stretch of text (not "Drive H: = Driver"),
// a mark, then the label. A "." or ")" follows the key straight and a blank or a leader
// follows it; ":", "=" and "-" may stand between blanks.
bool read_marked(Row row, int col, MenuItem& item) {
  if (!starts_stretch(row, col)) return false;
  int end = 0;
  std::string key = own_key(row, col, end);
  if (key.empty()) return false;
  int mark = end;
  while (glyph_at(row, mark) == ' ' && mark - end < MAX_MARK_GAP) ++mark;
  uint8_t g = glyph_at(row, mark);
  bool tight = (g == '.' || g == ')') && mark == end;
  bool spaced = g == ':' || g == '=' || g == '-';
  bool blank_after = is_leader(glyph_at(row, mark + 1));
  spaced = spaced && (blank_after || g != '-');
  if (!(tight && blank_after) && !spaced) return false;
  int last = label_end(row, after_leader(row, mark + 1));
  if (last < 0) return false;
  item = MenuItem{key, 0, col, last};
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

// How bright a colour is among the shades of its hue: the dark form, then the bright one;
// the greys run black, dark grey, grey, white.
int brightness(uint8_t colour) {
  constexpr int GREYS[] = {0, -1, -1, -1, -1, -1, -1, 2, 1, -1, -1, -1, -1, -1, -1, 3};
  return colour < 16 && GREYS[colour] >= 0 ? GREYS[colour] : colour >> 3;
}

bool is_grey(uint8_t colour) {
  return (colour & 7) == 0 || (colour & 7) == 7;
}

// Whether `letter` is drawn in a darker shade of the hue of `label`: a word shaded by the
// artist, its first letter dimmer ("Distribution" in grey and white), not a key lit to stand
// out.
bool darker_shade(uint8_t letter, uint8_t label) {
  bool same_hue = is_grey(letter) ? is_grey(label) : (letter & 7) == (label & 7);
  return same_hue && brightness(letter) < brightness(label);
}

// "Attack", "ReDisplay", "log Off": a label with one letter in another colour than all the
// others, which is the key: a capital, or the first letter of a word; a letter in a darker
// shade of the label's colour is shading.
bool read_highlighted(Row row, int col, MenuItem& item) {
  if (!is_letter(glyph_at(row, col)) || !starts_word(row, col)) return false;
  int last = label_end(row, col);
  int odd = last < 0 ? -1 : odd_letter(row, col, last);
  if (odd < 0) return false;
  int other = odd == col ? odd + 1 : col;
  if (darker_shade(row.cells[odd].fg, row.cells[other].fg)) return false;
  uint8_t key = glyph_at(row, odd);
  bool upper = key >= 'A' && key <= 'Z';
  if (!upper && is_letter(glyph_at(row, odd - 1))) return false;  // "following": a stray colour
  bool word = is_letter(glyph_at(row, odd - 1)) || is_letter(glyph_at(row, odd + 1));
  if (!word) return false;  // "DEL / R : remove": a key of its own, not a letter of a label
  item = MenuItem{std::string(1, static_cast<char>(key)), 0, col, last};
  return true;
}

// Whether the key from `col` up to `end` is one a board offers: letters, digits or marks
// ("/?"), not a mix of letters and digits ("2o" of a board's name), nor the dashes of a
// frame ("- LOG MESSAGES ---").
bool is_key_word(Row row, int col, int end) {
  int letters = 0;
  int digits = 0;
  int dashes = 0;
  for (int k = col; k < end; ++k) {
    letters += is_letter(glyph_at(row, k));
    digits += is_digit(glyph_at(row, k));
    dashes += glyph_at(row, k) == '-' || glyph_at(row, k) == '=';
  }
  return (letters == 0 || digits == 0) && dashes < end - col;
}

// Whether the word is a capital and small letters ("Op", "Loc", "Net"): the name of a line of
// an information screen ("Op  Joe Blow"), where a board's own keys of several letters are
// written in one case ("OLM", "rd").
bool capitalised(const std::string& word) {
  auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  return word.size() > 1 && word[0] >= 'A' && word[0] <= 'Z' &&
         std::all_of(word.begin() + 1, word.end(), small);
}

// The end of a key of its own from `col`: up to MAX_KEY characters or a named key, then a
// blank; `col` when there is none.
int own_key_end(Row row, int col) {
  int end = col;
  while (is_text(glyph_at(row, end)) && !is_bracket(glyph_at(row, end)) &&
         !is_drawing_mark(glyph_at(row, end))) {
    ++end;
  }
  std::string word;
  for (int k = col; k < end; ++k) word += static_cast<char>(glyph_at(row, k));
  std::string keys;
  if (spaced_name(row, col, end, word, end)) return glyph_at(row, end) == ' ' ? end : col;
  bool short_key = end - col <= MAX_KEY && is_key_word(row, col, end) && !capitalised(word);
  if ((!short_key && !named_key(word, keys)) || glyph_at(row, end) != ' ') return col;
  return end;
}

// "c create message", "/? command help", "R .. read", "ESC Exit": a key of its own in one
// colour at the start of a stretch of text, a short gap or leader, and a label with no
// letter in that colour.
bool read_keyed(Row row, int col, MenuItem& item) {
  if (!starts_stretch(row, col)) return false;
  int end = own_key_end(row, col);
  if (end == col) return false;
  int start = after_leader(row, end);
  int last = start - end <= MAX_KEY_GAP ? label_end(row, start) : -1;
  if (last < 0) return false;
  uint8_t colour = row.cells[col].fg;
  for (int k = col; k <= last; ++k) {
    bool counted = k < end ? is_text(glyph_at(row, k)) : is_letter(glyph_at(row, k));
    if (counted && (row.cells[k].fg == colour) != (k < end)) return false;
  }
  std::string key;
  for (int k = col; k < end; ++k) key += static_cast<char>(glyph_at(row, k));
  item = MenuItem{key, 0, col, last};
  return true;
}

// "/Ssave", "/?help", "/Qquote": an editor's command typed on a blank line, "/" and a key
// glued to a word, sent with a carriage return; a row holds MIN_SLASH_COMMANDS or none.
bool read_slash_command(Row row, int col, MenuItem& item) {
  uint8_t key = glyph_at(row, col + 1);
  if (glyph_at(row, col) != '/' || !starts_word(row, col) || !is_text(key)) return false;
  int last = col + 2;
  while (is_letter(glyph_at(row, last))) ++last;
  --last;
  if (last - (col + 2) + 1 < MIN_SLASH_WORD || is_text(glyph_at(row, last + 1))) return false;
  item = MenuItem{std::string{'/', static_cast<char>(key), '\r'}, 0, col, last};
  return true;
}

using Reader = bool (*)(Row, int, MenuItem&);

constexpr Reader READERS[] = {read_bracketed, read_trailing,    read_marked,
                              read_keyed,     read_highlighted, read_slash_command};

// The first cell after the phrase item that covers `col`, or `col`.
int past_phrases(const std::vector<MenuItem>& phrases, int number, int col) {
  for (const MenuItem& item : phrases) {
    if (item.row == number && col >= item.first_col && col <= item.last_col) {
      return item.last_col + 1;
    }
  }
  return col;
}

// Whether the item is one word in small letters whose first letter is lit: "node", "username".
bool lit_small_word(Row row, const MenuItem& item) {
  bool first =
      item.key.size() == 1 && item.key[0] == static_cast<char>(glyph_at(row, item.first_col));
  bool small = item.key[0] >= 'a' && item.key[0] <= 'z';
  for (int k = item.first_col; k <= item.last_col; ++k) {
    if (glyph_at(row, k) == ' ') return false;
  }
  return first && small;
}

// Whether the items read from `first` on are the titles of a table's columns, lit at their
// first letters: MIN_TITLES words or more, all of them one word in small letters.
bool column_titles(Row row, const std::vector<MenuItem>& items, std::size_t first) {
  if (items.size() - first < MIN_TITLES) return false;
  return std::all_of(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                     [row](const MenuItem& item) { return lit_small_word(row, item); });
}

bool is_slash_command(const MenuItem& item) {
  return item.key.size() == 3 && item.key[0] == '/' && item.key[2] == '\r';
}

// The slash commands read from `first` on, dropped where the row holds too few to be an
// editor's command line.
void drop_lone_slash_commands(std::vector<MenuItem>& items, std::size_t first) {
  auto from = items.begin() + static_cast<std::ptrdiff_t>(first);
  if (std::count_if(from, items.end(), is_slash_command) >= MIN_SLASH_COMMANDS) return;
  items.erase(std::remove_if(from, items.end(), is_slash_command), items.end());
}

// Whether the item's label holds more words than a label does, the key's own word left out
// ("Y......Yes, Let me out of here!" holds six): a line of prose.
bool prose(Row row, const MenuItem& item) {
  std::vector<std::string> words = words_of(row, item.first_col, item.last_col);
  std::string key = item.key;
  std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c | 0x20; });
  std::size_t own = !words.empty() && words[0] == key ? 1 : 0;
  return words.size() - own > MAX_LABEL_WORDS;
}

void read_row(Row row, int number, const std::vector<MenuItem>& phrases,
              std::vector<MenuItem>& items) {
  std::size_t first = items.size();
  for (int col = 0; col < SCREEN_COLS; ++col) {
    col = past_phrases(phrases, number, col);
    for (Reader reader : READERS) {
      MenuItem item;
      if (col >= SCREEN_COLS || !reader(row, col, item)) continue;
      item.row = number;
      if (!prose(row, item)) items.push_back(item);
      col = item.last_col;  // the words of prose hold no item either
      break;
    }
  }
  if (column_titles(row, items, first)) items.resize(first);
  drop_lone_slash_commands(items, first);
}

bool is_number(const std::string& key) {
  return std::all_of(key.begin(), key.end(), [](char c) { return is_digit(c); });
}

// Whether the cells after the item, up to the next item of its row, hold a number: the
// numbered line of a table, a file listing or a list of users ("1. Joe  Tokyo  342 calls").
bool table_line(Row row, const MenuItem& item, int next) {
  for (int k = item.last_col + 1; k < next; ++k) {
    if (is_digit(glyph_at(row, k))) return true;
  }
  return false;
}

// Whether all the items of a row, two or more, have signs for keys and labels in small
// letters: a legend ("(!) founder (+) member (*) guest"), not "[-] No Desc. [=] Re-Order".
bool legend_row(Row row, const std::vector<MenuItem>& items, std::size_t first, std::size_t end) {
  if (end - first < 2) return false;
  for (std::size_t k = first; k < end; ++k) {
    const std::string& key = items[k].key;
    bool sign = std::none_of(key.begin(), key.end(),
                             [](char c) { return is_alnum(static_cast<uint8_t>(c)); });
    int label = items[k].last_col;
    while (label > items[k].first_col && is_letter(glyph_at(row, label - 1))) --label;
    uint8_t g = glyph_at(row, label);
    if (!sign || !(g >= 'a' && g <= 'z')) return false;
  }
  return true;
}

// The items of the window without the numbered lines of tables and the legends of signs.
std::vector<MenuItem> without_tables(const std::vector<Cell>& window,
                                     const std::vector<MenuItem>& items) {
  std::vector<MenuItem> kept;
  for (std::size_t first = 0, end = 0; first < items.size(); first = end) {
    while (end < items.size() && items[end].row == items[first].row) ++end;
    Row row{&window_cell(window, items[first].row, 0)};
    if (legend_row(row, items, first, end)) continue;
    for (std::size_t k = first; k < end; ++k) {
      int next = k + 1 < end ? items[k + 1].first_col : SCREEN_COLS;
      if (!is_number(items[k].key) || !table_line(row, items[k], next)) kept.push_back(items[k]);
    }
  }
  return kept;
}

// The colours of a capital lit at the start of its word, `rest` those of its other letters,
// or -1: "Joe" with a white J and a grey "oe".
int lit_capital(Row row, int col) {
  uint8_t g = glyph_at(row, col);
  if (g < 'A' || g > 'Z' || !starts_word(row, col) || !is_letter(glyph_at(row, col + 1))) {
    return -1;
  }
  uint8_t rest = row.cells[col + 1].fg;
  for (int k = col + 1; k < SCREEN_COLS && is_letter(glyph_at(row, k)); ++k) {
    if (row.cells[k].fg != rest) return -1;
  }
  return rest == row.cells[col].fg ? -1 : row.cells[col].fg << 4 | rest;
}

// The colours that light the capitals of the window's words, as "Joe Blow" and "Since Ninety"
// light both of theirs: two words in a row lit alike at their capitals. A letter in such
// colours is a capital, not a key.
std::set<int> capital_colours(const std::vector<Cell>& window) {
  std::set<int> colours;
  for (int r = 0; r < WINDOW_ROWS; ++r) {
    Row row{&window_cell(window, r, 0)};
    for (int col = 0; col < SCREEN_COLS; ++col) {
      int first = lit_capital(row, col);
      int next = col;
      while (is_letter(glyph_at(row, next))) ++next;
      if (first >= 0 && glyph_at(row, next) == ' ' && lit_capital(row, next + 1) == first) {
        colours.insert(first);
      }
    }
  }
  return colours;
}

// The items of the window but those whose key is a letter lit as the window's capitals are.
std::vector<MenuItem> without_lit_capitals(const std::vector<Cell>& window,
                                           const std::vector<MenuItem>& items) {
  std::set<int> colours = capital_colours(window);
  std::vector<MenuItem> kept;
  for (const MenuItem& item : items) {
    Row row{&window_cell(window, item.row, 0)};
    int odd = odd_letter(row, item.first_col, item.last_col);
    bool capital = odd >= 0 && item.key.size() == 1 && colours.contains(lit_capital(row, odd));
    if (!capital) kept.push_back(item);
  }
  return kept;
}

// Whether the key is a number of two digits or more whose neighbours, one less and one more,
// are no keys of the window: the levels of a table of users ("10 New User", "20 Validated"),
// not the tenth item of a menu that counts from 1.
bool lone_number(const std::set<std::string>& keys, const std::string& key) {
  if (key.size() < 2 || key[0] == '0' || !is_number(key)) return false;
  if (key.size() > MAX_NUMBER_DIGITS) return true;
  long n = std::stol(key);
  return !keys.contains(std::to_string(n - 1)) && !keys.contains(std::to_string(n + 1));
}

// The items of the window without the numbers of two digits or more that count nothing.
std::vector<MenuItem> without_lone_numbers(const std::vector<MenuItem>& items) {
  std::set<std::string> keys;
  for (const MenuItem& item : items) keys.insert(item.key);
  std::vector<MenuItem> kept;
  for (const MenuItem& item : items) {
    if (!lone_number(keys, item.key)) kept.push_back(item);
  }
  return kept;
}

int different_keys(const std::vector<MenuItem>& items) {
  std::set<std::string> keys;
  for (const MenuItem& item : items) keys.insert(item.key);
  return static_cast<int>(keys.size());
}

// A key drawn by name ("[Esc]", "<Enter>", "Ctrl-X") sends its byte; the name is kept for
// what the run says.
void send_named_key(MenuItem& item) {
  std::string keys;
  if (!named_key(item.key, keys)) return;
  item.name = item.key;
  item.key = keys;
}

// Whether every item is one word in small letters lit at its first letter: the headings of
// credits or of columns ("coding", "artwork"), not a menu.
bool only_lit_words(const std::vector<Cell>& window, const std::vector<MenuItem>& items) {
  return std::all_of(items.begin(), items.end(), [&window](const MenuItem& item) {
    return lit_small_word(Row{&window_cell(window, item.row, 0)}, item);
  });
}

// The items of the rows that hold a key drawn by name ("ESC : cancel", "TAB: next field",
// "Enter Open  Q Back"): a key bar, whatever else the window holds.
std::vector<MenuItem> key_bars(const std::vector<MenuItem>& items) {
  std::set<int> rows;
  std::string keys;
  for (const MenuItem& item : items) {
    if (item.key.size() > 1 && named_key(item.key, keys)) rows.insert(item.row);
  }
  std::vector<MenuItem> bars;
  for (const MenuItem& item : items) {
    if (rows.contains(item.row)) bars.push_back(item);
  }
  return bars;
}

bool before(const MenuItem& a, const MenuItem& b) {
  return a.row != b.row ? a.row < b.row : a.first_col < b.first_col;
}

}  // namespace

std::vector<MenuItem> find_menu_items(const std::vector<Cell>& window) {
  std::vector<MenuItem> phrases;
  std::vector<MenuItem> items;
  for (int r = 0; r < WINDOW_ROWS; ++r) {
    Row row{&window_cell(window, r, 0)};
    read_phrases(row, r, phrases);
    read_row(row, r, phrases, items);
  }
  items = without_lit_capitals(window, without_lone_numbers(without_tables(window, items)));
  int keys = different_keys(items);
  bool menu = keys >= MIN_ITEMS && keys * KEYS_OF >= static_cast<int>(items.size()) * KEYS_IN;
  if (!menu || only_lit_words(window, items)) items = key_bars(items);
  items.insert(items.end(), phrases.begin(), phrases.end());
  std::sort(items.begin(), items.end(), before);
  for (MenuItem& item : items) send_named_key(item);
  return items;
}

}  // namespace zux::flat
