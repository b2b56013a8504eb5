// What the readers of menu hotkeys ask of a row of cells: what a glyph is (a letter, text, a
// leader), where a key between brackets, a label and a stretch of text end. For menu.cpp and
// menu_phrases.cpp only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/menu.h"

namespace zux::flat {

// One row of a window, SCREEN_COLS cells.
struct Row {
  const Cell* cells = nullptr;
};

inline uint8_t glyph_at(Row row, int col) {
  return col < 0 || col >= SCREEN_COLS ? ' ' : row.cells[col].glyph;
}

inline bool is_letter(uint8_t g) {
  auto lower = static_cast<uint8_t>(g | 0x20);
  return lower >= 'a' && lower <= 'z';
}

inline bool is_digit(uint8_t g) {
  return g >= '0' && g <= '9';
}

inline bool is_alnum(uint8_t g) {
  return is_letter(g) || is_digit(g);
}

// Text is printable ASCII; blanks and the CP437 glyphs of pictures are not.
inline bool is_text(uint8_t g) {
  return g > ' ' && g < 0x7F;
}

// Whether the cell before `col` ends no word: a blank, a picture glyph or the row's start.
inline bool starts_word(Row row, int col) {
  return !is_text(glyph_at(row, col - 1));
}

// Whether the cells before `col` draw a line of a frame in ASCII ("---Ctrl Q Quote"), or a
// separator (":: ESC = Menu").
inline bool after_frame(Row row, int col) {
  uint8_t g = glyph_at(row, col - 1);
  bool frame = g == '-' || g == '=' || g == '_' || g == '~' || g == '*' || g == ':';
  return frame && glyph_at(row, col - 2) == g;
}

// Whether `col` starts a stretch of text: the two cells before it hold no text, or a frame,
// so that it is no word inside a line ("PROJECTILES 0 SLING").
inline bool starts_stretch(Row row, int col) {
  return (starts_word(row, col) && !is_text(glyph_at(row, col - 2))) || after_frame(row, col) ||
         (glyph_at(row, col - 1) == ' ' && after_frame(row, col - 1));
}

bool is_leader(uint8_t g);
bool is_bracket(uint8_t g);
char closing_bracket(uint8_t g);

// The key between the brackets that open at `col`, blanks around it left out ("[ 1]"), or
// "" when there is none: up to MAX_BRACKETED_KEY characters, or a named key ("[Esc]",
// "<Enter>"); `close` is where the bracket closes.
std::string bracketed_key(Row row, int col, int& close);

// The first cell of the label after a leader that starts at `col`, or -1.
int after_leader(Row row, int col);

// The last cell of the label that starts at `col` and ends before `limit`: words of text
// with single blanks between them, up to a wider gap, a picture glyph or the next bracketed
// key; -1 when it is no label ("T H E" is lettering, "Y$YY$Y:$$l$" ASCII art, "Name:" the
// name of a field to fill in).
int label_end(Row row, int col, int limit = SCREEN_COLS);

// The last cell of the stretch of text from `col`: text with single blanks between, up to a
// wider gap or a picture glyph.
int stretch_end(Row row, int col);

// The words of letters of the cells from `col` through `last`, in small letters.
std::vector<std::string> words_of(Row row, int col, int last);

// Whether a bracketed item ("[M]essages", "<Q> Quit") starts at `col`.
bool starts_bracketed_item(Row row, int col);

// The items of the phrases of a row that stand alone, however few the window holds:
// continue prompts ("Press any key", "<MORE>"), keys named in a phrase ("Press [Q] to
// quit", "X  to exit") and command words typed at a prompt ("Type: Play, Quit"). The items
// are given the row number `number`; returns where each one is, for the other readers to
// leave alone.
void read_phrases(Row row, int number, std::vector<MenuItem>& items);

}  // namespace zux::flat
