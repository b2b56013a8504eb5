#include "ansi/ansi.h"

namespace zux {

static bool is_separator(char c) {
  return c == ' ' || c == ';' || (c >= '\t' && c <= '\r');
}
static bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A number is read as an unsigned 32-bit value; the digit that would carry it past 2^32 - 1
// is its last, and saturates it to the largest (or, negated, the smallest) signed value.
// The argument keeps the low 16 bits.
void read_args(const char* params, std::size_t n, int16_t args[4]) {
  for (int k = 0; k < 4; ++k) args[k] = 0;
  std::size_t i = 0;
  for (int k = 0; k < 4; ++k) {
    while (i < n && is_separator(params[i])) ++i;
    if (i == n) return;
    bool negative = params[i] == '-';
    if (negative || params[i] == '+') ++i;
    if (i == n || !is_digit(params[i])) return;
    uint32_t value = 0;
    bool saturated = false;
    while (i < n && is_digit(params[i])) {
      uint64_t next = uint64_t{value} * 10 + static_cast<uint32_t>(params[i++] - '0');
      if (next > UINT32_MAX) {
        saturated = true;
        break;
      }
      value = static_cast<uint32_t>(next);
    }
    uint32_t result =
        saturated ? (negative ? 0x80000000u : 0x7FFFFFFFu) : (negative ? 0u - value : value);
    args[k] = static_cast<int16_t>(static_cast<uint16_t>(result));
  }
}

// The first character is never examined; the command letter is the first member of the set
// after it, wherever it stands, and what lies between is the parameter text.
AnsiCommand split_segment(const char* segment, std::size_t n) {
  std::size_t p = 1;
  while (p < n && !is_final(segment[p])) ++p;
  AnsiCommand cmd;
  read_args(segment + 1, p - 1, cmd.args);
  if (p < n) {
    cmd.final = segment[p];
    cmd.text = segment + p + 1;
    cmd.text_len = static_cast<int32_t>(n - p - 1);
  }
  return cmd;
}

int16_t parse_segment(Conversion& c, const char* segment, std::size_t n) {
  return do_command(c, split_segment(segment, n));
}

}  // namespace zux
