// read_phrases: the items that a phrase makes plain, which stand even where the window holds
// no other: a continue prompt, a key named in a phrase, and command words typed at a prompt.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu_cells.h"

namespace zux::flat {

namespace {

// A phrase of more words than this is prose.
constexpr std::size_t MAX_PHRASE_WORDS = 10;
// The most blanks between a key and the "to" or "for" that follows it ("X  to exit").
constexpr int MAX_KEY_GAP = 3;
// A list of command words has at least this many.
constexpr std::size_t MIN_COMMANDS = 2;
// "-- motd -- who -- exit": a list of words between dashes has at least this many.
constexpr std::size_t MIN_DASHED_COMMANDS = 3;

const std::string ENTER = "\r";

// The words that open a prompt to press a key.
constexpr std::array<std::string_view, 8> PRESS_WORDS = {"press", "hit",   "strike", "push",
                                                         "smash", "pound", "tap",    "type"};
// A prompt of one of these words alone, between marks ("<MORE>", "-- Continue --").
constexpr std::array<std::string_view, 4> PAUSE_WORDS = {"more", "continue", "pause", "paused"};

template <std::size_t N>
bool is_one_of(const std::string& word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

std::string text_of(Row row, int col, int end) {
  std::string text;
  for (; col < end; ++col) text += static_cast<char>(glyph_at(row, col));
  return text;
}

// Whether the bracket that closes at `last` opens after `col`.
bool opens_after(Row row, int col, int last) {
  for (int k = last - 1; k >= col; --k) {
    if (closing_bracket(glyph_at(row, k)) == static_cast<char>(glyph_at(row, last))) return true;
  }
  return false;
}

// The end of the stretch from `col`, leaving out the marks that end a sentence and the
// brackets of a frame around it ("return ]", "continue...").
int phrase_end(Row row, int col) {
  int last = stretch_end(row, col);
  while (last > col) {
    uint8_t g = glyph_at(row, last);
    bool frame = is_bracket(g) && !closing_bracket(g) && !opens_after(row, col, last);
    if (!frame && !is_leader(g) && g != '!') break;
    --last;
  }
  return last;
}

// Whether the prompt asks for any key: "any key", "a key", "your keyboard".
bool asks_any_key(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& w) { return w == "key" || w == "keyboard"; });
}

// The key named or drawn at `col`, which the word "press" and its blanks lead to: a key
// between brackets ("[Q]", "<Enter>"), a named key ("ESC") or one character; `name` is the
// key as drawn, "" when there is none.
std::string key_at(Row row, int col, int& end, std::string& name) {
  int close = 0;
  name = bracketed_key(row, col, close);
  if (!name.empty()) {
    end = close + 1;
  } else {
    for (end = col; is_alnum(glyph_at(row, end)) || glyph_at(row, end) == '-' ||
                    glyph_at(row, end) == '+' || glyph_at(row, end) == '^';
         ++end) {
    }
    if (end == col && is_text(glyph_at(row, col)) && !is_bracket(glyph_at(row, col))) ++end;
    name = text_of(row, col, end);
  }
  std::string keys;
  if (named_key(name, keys)) return keys;
  if (name.size() == 1 && glyph_at(row, end) == ' ') return name;
  name.clear();
  return "";
}

// "Press any key", "Hit [ENTER]", "Press [Q] to quit", "Press ESC to return", ">> smash your
// keyboard <<": the stretch from `col` through `last`, a word of pressing first, is one
// item; it sends Enter where it asks for any key, else the key it names.
bool read_press(Row row, int col, int last, const std::vector<std::string>& words, MenuItem& item) {
  if (words.empty() || !is_one_of(words[0], PRESS_WORDS)) return false;
  std::string keys = ENTER;
  std::string name;
  if (!asks_any_key(words)) {
    int verb = col;
    while (verb < last && !is_letter(glyph_at(row, verb))) ++verb;
    int at = verb + static_cast<int>(words[0].size());
    while (at < SCREEN_COLS && glyph_at(row, at) == ' ') ++at;
    if (at > last) return false;  // "Type  : 47": no key after the word
    int end = 0;
    keys = key_at(row, at, end, name);
    if (keys.empty() && name.empty()) return false;
    std::vector<std::string> after = words_of(row, end, last);
    if (!after.empty() && after[0] == "or") return false;  // "type escape or /": two keys
  }
  item = MenuItem{keys, 0, col, last, name == keys ? "" : name};
  return true;
}

// "<MORE>", "[More]", "-- Continue --": a word of pausing alone between marks.
bool read_pause(const std::vector<std::string>& words, int col, int last, MenuItem& item) {
  if (words.size() != 1 || !is_one_of(words[0], PAUSE_WORDS)) return false;
  item = MenuItem{ENTER, 0, col, last};
  return true;
}

// Whether the name is drawn as a key is, in capitals or in small letters ("ENTER", "enter"),
// not as a word that starts a label ("Return to WFC").
bool drawn_as_key(const std::string& name) {
  bool small = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  bool capital = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return !(small && capital);
}

// "X  to exit", "h for help", "ENTER to continue": a key of its own at the start of a
// stretch, a named key in capitals, a blank or two, then "to" or "for" and what it does.
bool read_key_phrase(Row row, int col, MenuItem& item) {
  int end = 0;
  std::string name;
  std::string keys = key_at(row, col, end, name);
  if (keys.empty()) return false;                            // "Up to date": no key a click sends
  if (name.size() > 1 && !drawn_as_key(name)) return false;  // "Return to WFC": a label
  int word = end;
  while (glyph_at(row, word) == ' ' && word - end < MAX_KEY_GAP) ++word;
  if (word == end || glyph_at(row, word) == ' ') return false;
  int last = stretch_end(row, word);
  std::vector<std::string> words = words_of(row, word, last);
  bool phrase = words.size() >= 2 && words.size() <= MAX_PHRASE_WORDS &&
                (words[0] == "to" || words[0] == "for") && is_letter(glyph_at(row, word));
  if (!phrase) return false;
  last = phrase_end(row, word);
  item = MenuItem{keys, 0, col, last, name == keys ? "" : name};
  return true;
}

// Whether a phrase may start at `col`: at the start of a stretch, or after a mark that sets
// it apart ("[ EditTextView - Press ESC to return ]").
bool starts_phrase(Row row, int col) {
  uint8_t mark = glyph_at(row, col - 2);
  bool set_apart =
      glyph_at(row, col - 1) == ' ' &&
      std::string_view("-|[(<:").find(static_cast<char>(mark)) != std::string_view::npos;
  return is_text(glyph_at(row, col)) && (starts_stretch(row, col) || set_apart);
}

// The prompt or key phrase whose stretch starts at `col`, read into `item`.
bool read_prompt(Row row, int col, MenuItem& item) {
  if (!starts_phrase(row, col)) return false;
  int last = stretch_end(row, col);
  std::vector<std::string> words = words_of(row, col, last);
  if (words.size() > MAX_PHRASE_WORDS) return false;
  return read_press(row, col, phrase_end(row, col), words, item) ||
         read_pause(words, col, last, item) || read_key_phrase(row, col, item);
}

// The words of letters from `col`, each with its cells, up to the end of its stretch.
struct Word {
  std::string text;
  int first = 0;
  int last = 0;
};

std::vector<Word> words_from(Row row, int col, int end) {
  std::vector<Word> words;
  for (; col <= end; ++col) {
    if (!is_letter(glyph_at(row, col))) continue;
    Word word{"", col, col};
    while (is_letter(glyph_at(row, col))) word.text += static_cast<char>(glyph_at(row, col++));
    word.last = col - 1;
    words.push_back(word);
  }
  return words;
}

// Whether only blanks and `separators` lie between the words, and with `needed`, at least
// one of them or the word "or" between each two.
bool separated_by(Row row, const std::vector<Word>& words, std::string_view separators,
                  bool needed) {
  for (std::size_t k = 1; k < words.size(); ++k) {
    std::string between;
    for (int col = words[k - 1].last + 1; col < words[k].first; ++col) {
      uint8_t g = glyph_at(row, col);
      if (g != ' ') between += static_cast<char>(g | (is_letter(g) ? 0x20 : 0));
    }
    bool only_separators = between.find_first_not_of(separators) == std::string::npos;
    bool or_word = between == "or" || between == std::string(separators) + "or";
    if ((!only_separators || (needed && between.empty())) && !or_word) return false;
  }
  return true;
}

void add_commands(const std::vector<Word>& words, std::vector<MenuItem>& items) {
  for (const Word& word : words)
    items.push_back(MenuItem{word.text + ENTER, 0, word.first, word.last});
}

// "Type: Play, Awards, Quit": after the word "type" and a colon, command words between
// commas, each typed with a carriage return.
bool read_typed_commands(Row row, int col, std::vector<MenuItem>& items) {
  int last = stretch_end(row, col);
  std::vector<Word> words = words_from(row, col, last);
  if (words.size() < MIN_COMMANDS + 1 || words.size() > MAX_PHRASE_WORDS) return false;
  std::string first = words[0].text;
  std::transform(first.begin(), first.end(), first.begin(), [](char c) { return c | 0x20; });
  if (first != "type" || glyph_at(row, words[0].last + 1) != ':') return false;
  words.erase(words.begin());
  std::erase_if(words, [](const Word& w) { return w.text == "or"; });
  if (words.size() < MIN_COMMANDS || !separated_by(row, words, ",", true)) return false;
  add_commands(words, items);
  return true;
}

// "-- motd -- who -- exit": small command words between double dashes.
bool read_dashed_commands(Row row, int col, std::vector<MenuItem>& items) {
  if (glyph_at(row, col) != '-' || glyph_at(row, col + 1) != '-') return false;
  int last = stretch_end(row, col);
  std::vector<Word> words = words_from(row, col, last);
  bool lower = std::all_of(words.begin(), words.end(), [](const Word& w) {
    return std::all_of(w.text.begin(), w.text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  });
  if (words.size() < MIN_DASHED_COMMANDS || words.size() > MAX_PHRASE_WORDS || !lower) return false;
  if (!separated_by(row, words, "-", true)) return false;
  add_commands(words, items);
  return true;
}

}  // namespace

void read_phrases(Row row, int number, std::vector<MenuItem>& items) {
  std::size_t first = items.size();
  for (int col = 0; col < SCREEN_COLS; ++col) {
    if (!starts_word(row, col) || !is_text(glyph_at(row, col))) continue;
    MenuItem item;
    if (read_typed_commands(row, col, items) || read_dashed_commands(row, col, items)) {
      col = items.back().last_col;
    } else if (read_prompt(row, col, item)) {
      items.push_back(item);
      col = item.last_col;
    }
  }
  for (std::size_t k = first; k < items.size(); ++k) items[k].row = number;
}

}  // namespace zux::flat
