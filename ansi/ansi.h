// ANSI interpretation: splits a segment into command letter, arguments and escaped text, and
// carries the command out on the emulated screen.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The first byte in [p, end) that is a, b or c, or end. Plain runs are long, so the bytes are
// tested eight at a time: a byte of x ^ (a in every byte) is zero exactly where x holds a, and
// the lowest flagged byte is exact.
inline const char* find_any_of(const char* p, const char* end, char a, char b, char c) {
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t HIGHS = 0x8080808080808080u;
  auto zero_bytes = [](uint64_t v) { return (v - ONES) & ~v & HIGHS; };
  for (; end - p >= 8; p += 8) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    uint64_t hits = zero_bytes(x ^ (ONES * static_cast<unsigned char>(a))) |
                    zero_bytes(x ^ (ONES * static_cast<unsigned char>(b))) |
                    zero_bytes(x ^ (ONES * static_cast<unsigned char>(c)));
    if (hits) {
      int bit = std::endian::native == std::endian::little ? std::countr_zero(hits)
                                                           : std::countl_zero(hits);
      return p + bit / 8;
    }
  }
  while (p < end && *p != a && *p != b && *p != c) ++p;
  return p;
}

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

// One more piece of a segment too long to hold at once, n bytes up to its first NUL: drawn as
// one more run from the cursor pulled back onto the screen when the segment's command places
// text, dropped when it does not.
void continue_text(Conversion& c, const char* piece, std::size_t n);

}  // namespace zux
