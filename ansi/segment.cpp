#include <array>

#include "ansi/ansi.h"

namespace zux {

namespace {

// What a byte of the parameter text can be: a decimal digit, a separator (";" and the
// whitespace that scanf skips: space, TAB, LF, VT, FF, CR), or anything else.
enum ParamByte : uint8_t { OTHER, DIGIT, SEPARATOR };

constexpr auto PARAM_BYTES = [] {
  std::array<ParamByte, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = DIGIT;
  for (int c = '\t'; c <= '\r'; ++c) table[c] = SEPARATOR;
  table[' '] = table[';'] = SEPARATOR;
  return table;
}();

ParamByte param_byte(char c) {
  return PARAM_BYTES[static_cast<unsigned char>(c)];
}

// A number is read as an unsigned 32-bit value; the digit that would carry it past 2^32 - 1
// is its last, and saturates it to the largest (or, negated, the smallest) signed value.
// Returns false when no digit stands at p (after an optional sign).
bool read_number(const char*& p, const char* end, int16_t& arg) {
  bool negative = false;
  if (param_byte(*p) != DIGIT) {  // a sign must come first, then a digit
    negative = *p == '-';
    if (!negative && *p != '+') return false;
    if (++p == end || param_byte(*p) != DIGIT) return false;
  }
  uint64_t value = 0;
  do {
    value = value * 10 + static_cast<uint32_t>(*p++ - '0');
    if (value > UINT32_MAX) {
      value = negative ? 0x80000000u : 0x7FFFFFFFu;
      negative = false;
      break;
    }
  } while (p < end && param_byte(*p) == DIGIT);
  uint32_t result = static_cast<uint32_t>(value);
  if (negative) result = 0u - result;
  arg = static_cast<int16_t>(static_cast<uint16_t>(result));  // the low 16 bits
  return true;
}

}  // namespace

ArgsRead read_args(const char* params, std::size_t n, int16_t args[4]) {
  for (int k = 0; k < 4; ++k) args[k] = 0;
  const char* p = params;
  const char* end = params + n;
  int8_t k = 0;
  for (; k < 4; ++k) {
    while (p < end && param_byte(*p) == SEPARATOR) ++p;
    if (p == end || !read_number(p, end, args[k])) break;
  }
  return {static_cast<std::size_t>(p - params), k};
}

// The first character is never examined; the command letter is the first member of the set
// after it, wherever it stands, and what lies between is the parameter text. The arguments
// are read first: reading stops at the letter, as no letter is a digit, sign or separator, so
// the search for the letter goes on from where reading stopped and nothing is scanned twice.
AnsiCommand split_segment(Span segment) {
  AnsiCommand cmd;
  const char* s = segment.bytes;
  std::size_t n = segment.n;
  ArgsRead read = read_args(s + 1, n - 1, cmd.args);
  cmd.arg_count = read.count;
  std::size_t p = 1 + read.bytes;
  while (p < n && !is_final(s[p])) ++p;
  if (p < n) {
    cmd.final = s[p];
    cmd.text = {s + p + 1, n - p - 1, segment.spare};
  }
  return cmd;
}

int16_t parse_segment(Conversion& c, Span segment) {
  return do_command(c, split_segment(segment));
}

}  // namespace zux
