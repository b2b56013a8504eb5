// ANSI interpretation: splits a segment into command letter, arguments and escaped text, and
// carries the command out on the emulated screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rip/rip.h"

namespace zux {

// The most of one segment that is held and interpreted at a time; a longer segment goes on
// in pieces of this size, each one more run of its text.
constexpr std::size_t SEGMENT_MAX = 1 << 16;

// Escaping at most doubles a text.
constexpr std::size_t TEXT_MAX = 2 * SEGMENT_MAX;

struct TerminalState {
  // The cursor may lie beyond column 80 between a text run and the next command.
  int32_t curx = 1;
  int32_t cury = 1;
  int32_t savex = 1;
  int32_t savey = 1;
  int16_t attr = 0;
  int16_t fgcolor = 37;
  int16_t bgcolor = 40;
};

// One parsed segment.
struct AnsiCommand {
  char final = '\0';  // the command letter, NUL when the segment has none
  int16_t args[4] = {0, 0, 0, 0};
  const char* text = "";  // escaped for a RIP text command
  std::size_t text_bytes = 0;
  int32_t text_len = 0;  // screen columns: characters before escaping
};

// Everything the commands of a run change, and where their output goes.
struct Conversion {
  TerminalState term;
  ColorState colors;
  RipStream rip;
  Sink console;
  // Whether the text of the segment being converted is drawn (or dropped).
  bool places_text = false;
  char text[TEXT_MAX];
};

// True for a command letter of "ABCDHJKfmsu=", and for NUL, which ends the search.
bool is_final(char c);

// Reads up to four numbers from the parameter text; ";" separates like a space.
void read_args(const char* params, std::size_t n, int16_t args[4]);

// Escapes "\", "!" and "|" with a backslash; returns the bytes written to out (at most 2 n).
std::size_t escape_text(const char* text, std::size_t n, char* out);

// Splits a segment of n bytes (no NUL among them, n >= 1) into its command; the escaped text
// goes into text_buf, which has room for TEXT_MAX bytes.
AnsiCommand split_segment(const char* segment, std::size_t n, char* text_buf);

// Splits a segment of n bytes (no NUL among them, n >= 1) and interprets it. Returns 0, or
// ERR_PARSE when the command cannot be interpreted.
int16_t parse_segment(Conversion& c, const char* segment, std::size_t n);

// Carries out one command: 0, or 3 for a letter it does not know (after its diagnostic).
int16_t do_command(Conversion& c, const AnsiCommand& cmd);

// One more piece of a segment too long to hold at once: drawn as one more run when the
// segment's command places text, dropped when it does not.
void continue_text(Conversion& c, const char* piece, std::size_t n);

}  // namespace zux
