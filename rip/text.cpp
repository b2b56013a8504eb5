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

// Writes the escaped form of one byte at out, which has room for two; returns the end of what
// it wrote. Fast path: every byte costs the same few instructions whatever it is. Both bytes
// of its written form are stored always, and `out` moves on by its size, so no branch depends
// on the text (one that did missed on most runs of art with escapes in it); the second byte
// of a one-byte form is overwritten by the next. The bytes written are the same as with a
// test per byte.
char* escape_byte(char* out, unsigned char c) {
  const Escape& e = ESCAPES[c];
  std::memcpy(out, e.bytes, 2);
  return out + e.size;
}

// Escapes n bytes to out, which has room for 2 n; returns the end of what was written and
// counts the LF bytes. The count is kept in a local, as stores through `out` may alias a
// reference.
char* escape_into(char* out, const char* text, std::size_t n, std::size_t& line_feeds) {
  std::size_t feeds = 0;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out = escape_byte(out, c);
    feeds += ESCAPES[c].line_feed;
  }
  line_feeds += feeds;
  return out;
}

// What a text became, from the bytes written for it and the LFs among them: the CR in front
// of an LF is the file's line end, not part of the text as charged.
EscapedText escaped_text(std::size_t written, std::size_t line_feeds) {
  return {written - line_feeds, line_feeds > 0};
}

// Texts are escaped in steps of eight bytes, one word of the text each.
constexpr std::size_t STEP = 8;

// The bytes that escape_in_steps reads of a text of n bytes: its steps, the last of which
// ends with the text or after it, and one step for an empty text.
std::size_t stepped_bytes(std::size_t n) {
  return STEP * ((std::max(n, std::size_t{1}) + STEP - 1) / STEP);
}

// A text shorter than a step with nothing to escape, stored as its word: false (nothing
// written) when the word does not lie in what may be read, or the buffer has no room for it
// whole, or the text holds a byte to escape. The word's bytes after the text land in the
// buffer beyond what it holds, where the next command overwrites them.
bool put_short_plain(RipStream& rip, const Span& text) {
  std::size_t n = text.n;
  if (n >= STEP || n + text.spare < STEP || RIP_BUFFER_SIZE - rip.used < STEP) return false;
  uint64_t word = load_word(text.bytes);
  uint64_t text_bytes = (uint64_t{1} << (8 * n)) - 1;
  if (escape_flags(word) & text_bytes) return false;
  std::memcpy(rip.buffer + rip.used, &word, STEP);
  rip.used += n;
  return true;
}

// The word of a step with `left` bytes of the text still to go: the bytes after the text's end
// are read as spaces, which are written as one byte each and hold no LF.
uint64_t step_word(const char* text, std::size_t left) {
  constexpr uint64_t SPACES = 0x2020202020202020u;
  uint64_t keep = ~uint64_t{0} >> (8 * (STEP - std::min(left, STEP)));
  return (load_word(text) & keep) | (SPACES & ~keep);
}

// Escapes the eight bytes of word, first byte first, as escape_into does, but counts no LF;
// out has room for 16.
char* escape_step(char* out, uint64_t word) {
#pragma GCC unroll 8
  for (std::size_t k = 0; k < STEP; ++k)
    out = escape_byte(out, static_cast<uint8_t>(word >> (8 * k)));
  return out;
}

// Fast path: the text is escaped in whole steps, so that the number of bytes looked at, and
// with it every branch, depends only on the text's length in steps, not on its bytes nor on
// its length within a step; a loop over its bytes missed a branch or two on most runs of
// random length. The last step, which holds 1 to 8 bytes of the text (none of an empty
// one), reads the bytes after them as spaces, which are taken back from the length, so the
// bytes kept and the length are escape_into's. LFs are looked for a word at a time, and
// counted only in a text that holds one. The caller makes sure that stepped_bytes may be
// read and that the buffer has room for twice as many.
EscapedText escape_in_steps(RipStream& rip, const Span& span) {
  const char* text = span.bytes;
  std::size_t n = span.n;
  char* start = rip.buffer + rip.used;
  char* out = start;
  uint64_t feed_flags = 0;
  std::size_t i = 0;
  for (; n - i > STEP; i += STEP) {
    uint64_t word = load_word(text + i);
    feed_flags |= stop_flags(word, '\n');
    out = escape_step(out, word);
  }
  uint64_t word = step_word(text + i, n - i);
  feed_flags |= stop_flags(word, '\n');
  out = escape_step(out, word);
  std::size_t written = static_cast<std::size_t>(out - start) - (i + STEP - n);
  rip.used += written;
  std::size_t feeds = feed_flags ? static_cast<std::size_t>(std::count(text, text + n, '\n')) : 0;
  return escaped_text(written, feeds);
}

// Each byte becomes at most two, so a piece of the text that fits half the free room is
// escaped straight into the buffer, which is handed on between pieces.
EscapedText escape_in_pieces(RipStream& rip, const Span& span) {
  const char* text = span.bytes;
  std::size_t n = span.n;
  std::size_t written = 0;
  std::size_t feeds = 0;
  while (n > 0) {
    if (RIP_BUFFER_SIZE - rip.used < 2) rip_flush(rip);
    std::size_t take = std::min(n, (RIP_BUFFER_SIZE - rip.used) / 2);
    char* start = rip.buffer + rip.used;
    std::size_t used = static_cast<std::size_t>(escape_into(start, text, take, feeds) - start);
    rip.used += used;
    written += used;
    text += take;
    n -= take;
  }
  return escaped_text(written, feeds);
}

}  // namespace

// Fast paths: put_short_plain stores a short plain text as its word; escape_in_steps escapes
// a text whose steps may be read whole and fit the free room escaped, as almost every text
// does. escape_in_pieces takes the rest, to the same bytes.
EscapedText put_escaped(RipStream& rip, const Span& span) {
  if (put_short_plain(rip, span)) return {span.n, false};
  std::size_t stepped = stepped_bytes(span.n);
  if (stepped <= span.n + span.spare && 2 * stepped <= RIP_BUFFER_SIZE - rip.used)
    return escape_in_steps(rip, span);
  return escape_in_pieces(rip, span);
}

}  // namespace zux
