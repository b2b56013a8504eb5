// ANSI interpretation: the emulated screen with its cursor, the splitting of a segment into
// command letter, arguments and text, and the commands carried out on the screen. It places
// text runs and sets colours, as palette indices, through the RIP layer and knows no RIP
// syntax of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/screen.h"
#include "base/zux.h"
#include "rip/rip.h"

namespace zux {

// The emulated screen, in text cells: as wide as the RIP screen (SCREEN_COLS), and 52 rows
// high, as ANSI art counts them. Rows 45 to 52 lie below the RIP screen and are written all
// the same.
constexpr int32_t ANSI_ROWS = 52;

struct TerminalState {
  // The cursor may lie beyond column 80 between a text run and the next command.
  int32_t curx = 1;
  int32_t cury = 1;
  int32_t savex = 1;
  int32_t savey = 1;
  int16_t attr = 0;
  int16_t fgcolor = 37;
  int16_t bgcolor = 40;
  // The palette indices the colours stand for. A value that names no colour (38, 39, 48, 49)
  // leaves its index as it was: for the foreground, one that may have been chosen under
  // another attribute.
  uint8_t bg_index = 0;
  uint8_t fg_index = 7;
};

// Keeps a column in 1..80 and a row in 1..52.
void clamp_cursor(int32_t& col, int32_t& row);
// Turns a cell into the pixel position of its top-left corner: 0, or ERR_PIXEL when the cell
// is off the screen (both values are then left as they were).
int16_t cell_to_pixel(int32_t& col, int32_t& row);

// One parsed segment.
struct AnsiCommand {
  char final = '\0';  // the command letter, NUL when the segment has none
  int16_t args[4] = {0, 0, 0, 0};
  // How many of args were read: the others are 0, which the attribute command skips unseen.
  int8_t arg_count = 0;
  // The text after the letter, as it stands in the segment: one screen column per byte.
  Span text;
};

// What a command letter the table does not know leaves for the driver's error report, which
// prints it: the letter and the arguments as received, the cursor as it stood (unclamped) and
// the text.
struct UnknownCommand {
  bool seen = false;
  char final = '\0';
  int32_t curx = 0;
  int32_t cury = 0;
  std::string text;
  int16_t args[4] = {0, 0, 0, 0};
};

// Everything the commands of a run change, and where their output goes.
struct Conversion {
  TerminalState term;
  ColorState colors;
  RipStream rip;
  UnknownCommand unknown;
  // Whether the text of the segment being converted is drawn (or dropped).
  bool places_text = false;
};

// True for a command letter of the command table, and for NUL, which ends the search.
bool is_final(char c);

// What reading the parameter text went through: its bytes (digits, signs and separators
// only) and the numbers it read.
struct ArgsRead {
  std::size_t bytes = 0;
  int8_t count = 0;
};

// Reads up to four numbers from the parameter text; ";" separates like a space.
ArgsRead read_args(const char* params, std::size_t n, int16_t args[4]);

// Splits a segment (no NUL among its bytes, at least one) into its command; the text lies in
// the segment, with the segment's spare bytes.
AnsiCommand split_segment(Span segment);

// Splits a segment (no NUL among its bytes, at least one) and interprets it. Returns 0, or the
// status of the command that failed (ERR_PARSE for a letter it does not know).
int16_t parse_segment(Conversion& c, Span segment);

// Carries out one command: 0, ERR_PARSE for a letter it does not know (which it records in
// c.unknown and does nothing else), or the status of placing its text.
int16_t do_command(Conversion& c, const AnsiCommand& cmd);

// Draws a run of text, one column per byte, at the cursor: a bar in the fill colour and then
// the text in the drawing colour; advances the cursor and applies the RIP line rule. Returns
// 0, or ERR_PIXEL or ERR_FATAL when the run cannot be placed.
int16_t put_text(RipStream& rip, TerminalState& t, const Span& text);

// One more piece of a segment too long to hold at once, its bytes up to its first NUL: drawn
// as one more run from the cursor pulled back onto the screen when the segment's command
// places text, dropped when it does not.
int16_t continue_text(Conversion& c, Span piece);

}  // namespace zux
