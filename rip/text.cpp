#include <algorithm>
#include <array>

#include "rip/rip.h"

namespace zux {

namespace {

// What becomes of each byte in a text command: kept as it is, given a backslash in front, or
// (an LF) stored as CR LF.
enum Escape : uint8_t { KEEP, BACKSLASH, LINE_END };

constexpr auto ESCAPES = [] {
  std::array<Escape, 256> table{};
  table['\\'] = table['!'] = table['|'] = BACKSLASH;
  table['\n'] = LINE_END;
  return table;
}();

char* escape_byte(char* out, char c, std::size_t& line_feeds) {
  Escape e = ESCAPES[static_cast<unsigned char>(c)];
  if (e != KEEP) {
    *out++ = e == LINE_END ? '\r' : '\\';
    line_feeds += e == LINE_END;
  }
  *out++ = c;
  return out;
}

// Flags the bytes of a word that are escaped. "\\" and "|" differ only in bit 5, so one test
// finds both.
uint64_t escape_flags(uint64_t word) {
  constexpr uint64_t BIT_5 = 0x2020202020202020u;
  return stop_flags(word | BIT_5, '|') | stop_flags(word, '!', '\n');
}

// Escapes n bytes to out, which has room for 2 n; returns the end of what was written and
// counts the LF bytes. Whole words without a byte to escape are copied as they are; a word is
// always stored whole, as the room left is at least twice what is still to come, and the
// bytes after an escape are written again.
char* escape_into(char* out, const char* text, std::size_t n, std::size_t& line_feeds) {
  const char* end = text + n;
  while (end - text >= 8) {
    uint64_t word = load_word(text);
    std::memcpy(out, &word, 8);
    uint64_t flags = escape_flags(word);
    if (!flags) {
      out += 8;
      text += 8;
      continue;
    }
    std::size_t plain = first_flagged(flags);
    out = escape_byte(out + plain, text[plain], line_feeds);
    text += plain + 1;
  }
  for (; text < end; ++text) out = escape_byte(out, *text, line_feeds);
  return out;
}

}  // namespace

// Each byte becomes at most two, so a piece of the text that fits half the free room is
// escaped straight into the buffer.
EscapedText put_escaped(RipStream& rip, const char* text, std::size_t n) {
  std::size_t written = 0, line_feeds = 0;
  while (n > 0) {
    if (RIP_BUFFER_SIZE - rip.used < 2) rip_flush(rip);
    std::size_t take = std::min(n, (RIP_BUFFER_SIZE - rip.used) / 2);
    char* start = rip.buffer + rip.used;
    std::size_t used = static_cast<std::size_t>(escape_into(start, text, take, line_feeds) - start);
    rip.used += used;
    written += used;
    text += take;
    n -= take;
  }
  // The CR in front of an LF is the file's line end, not part of the text as charged.
  return {written - line_feeds, line_feeds > 0};
}

}  // namespace zux
