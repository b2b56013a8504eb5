#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "rip/rip.h"

namespace zux {

namespace {

// Text is scanned eight bytes at a time, as a word read in memory order: every target of the
// converter (x86-64, ARM64, WebAssembly) is little-endian, so the first byte is the lowest.
static_assert(std::endian::native == std::endian::little, "the text scan needs little-endian");

// stop_flags sets the high bit of every byte of word that equals one of stops: a byte of
// x ^ (s in every byte) is zero exactly where x holds s. Higher flags may be false, the lowest
// is exact, so only the first flagged byte is ever used.
template <class... Stops>
uint64_t stop_flags(uint64_t word, Stops... stops) {
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t HIGHS = 0x8080808080808080u;
  auto zero_bytes = [](uint64_t v) { return (v - ONES) & ~v & HIGHS; };
  return (zero_bytes(word ^ (ONES * static_cast<unsigned char>(stops))) | ...);
}

uint64_t load_word(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// What each byte becomes in a text command: itself, or two bytes: a backslash in front of
// "\\", "!" and "|", and CR LF, the file's line end, for an LF.
struct Escape {
  char bytes[2] = {0, 0};
  uint8_t size = 1;
  uint8_t line_feed = 0;  // 1 for an LF
};

constexpr auto ESCAPES = [] {
  std::array<Escape, 256> table{};
  for (int c = 0; c < 256; ++c) table[c].bytes[0] = static_cast<char>(c);
  table['\\'] = {{'\\', '\\'}, 2, 0};
  table['!'] = {{'\\', '!'}, 2, 0};
  table['|'] = {{'\\', '|'}, 2, 0};
  table['\n'] = {{'\r', '\n'}, 2, 1};
  return table;
}();

// Flags the bytes of a word that are escaped. "\\" and "|" differ only in bit 5, so one test
// finds both.
uint64_t escape_flags(uint64_t word) {
  constexpr uint64_t BIT_5 = 0x2020202020202020u;
  return stop_flags(word | BIT_5, '|') | stop_flags(word, '!', '\n');
}

// Escapes n bytes to out, which has room for 2 n; returns the end of what was written and
// counts the LF bytes. Fast path: every byte costs the same few instructions whatever it is.
// Both bytes of its written form are stored always, and `out` moves on by its size, so no
// branch depends on the text (one that did missed on most runs of art with escapes in it);
// the second byte of a one-byte form is overwritten by the next. The bytes written are the
// same as with a test per byte. The count is kept in a local, as stores through `out` may
// alias a reference. The loop is unrolled four times, so that its own test and count are paid
// once for four bytes: it runs the same steps in the same order.
char* escape_into(char* out, const char* text, std::size_t n, std::size_t& line_feeds) {
  std::size_t feeds = 0;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < n; ++i) {
    const Escape& e = ESCAPES[static_cast<unsigned char>(text[i])];
    std::memcpy(out, e.bytes, 2);
    out += e.size;
    feeds += e.line_feed;
  }
  line_feeds += feeds;
  return out;
}

// A text of fewer than eight bytes with nothing to escape, read as one word: false (nothing
// written) when the word does not lie in what may be read, or the buffer has no room for it
// whole, or the text holds a byte to escape. The word's bytes after the text land in the
// buffer beyond what it holds, where the next command overwrites them.
bool put_short_plain(RipStream& rip, const Span& text) {
  std::size_t n = text.n;
  if (n >= 8 || n + text.spare < 8 || RIP_BUFFER_SIZE - rip.used < 8) return false;
  uint64_t word = load_word(text.bytes);
  uint64_t text_bytes = (uint64_t{1} << (8 * n)) - 1;
  if (escape_flags(word) & text_bytes) return false;
  std::memcpy(rip.buffer + rip.used, &word, 8);
  rip.used += n;
  return true;
}

// Escapes n bytes of text at the end of the buffer, which has room for 2 n; returns the bytes
// written.
std::size_t escape_here(RipStream& rip, const char* text, std::size_t n, std::size_t& line_feeds) {
  char* start = rip.buffer + rip.used;
  std::size_t used = static_cast<std::size_t>(escape_into(start, text, n, line_feeds) - start);
  rip.used += used;
  return used;
}

// Each byte becomes at most two, so a piece of the text that fits half the free room is
// escaped straight into the buffer, which is handed on between pieces.
std::size_t escape_in_pieces(RipStream& rip, const Span& span, std::size_t& line_feeds) {
  const char* text = span.bytes;
  std::size_t n = span.n;
  std::size_t written = 0;
  while (n > 0) {
    if (RIP_BUFFER_SIZE - rip.used < 2) rip_flush(rip);
    std::size_t take = std::min(n, (RIP_BUFFER_SIZE - rip.used) / 2);
    written += escape_here(rip, text, take, line_feeds);
    text += take;
    n -= take;
  }
  return written;
}

}  // namespace

// Fast path: a text whose escaped form fits the free room whole, as almost every text does,
// is escaped in one pass, with no count of what is left; escape_in_pieces would take it in
// one piece, to the same bytes at the same place.
EscapedText put_escaped(RipStream& rip, const Span& span) {
  if (put_short_plain(rip, span)) return {span.n, false};
  std::size_t line_feeds = 0;
  std::size_t written = 2 * span.n <= RIP_BUFFER_SIZE - rip.used
                            ? escape_here(rip, span.bytes, span.n, line_feeds)
                            : escape_in_pieces(rip, span, line_feeds);
  // The CR in front of an LF is the file's line end, not part of the text as charged.
  return {written - line_feeds, line_feeds > 0};
}

}  // namespace zux
