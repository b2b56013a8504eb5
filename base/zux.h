// The ground floor of the converter: the error codes every layer returns, where bytes go,
// and the byte scan that the input reader and the text writer share.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace zux {

// Error codes; 0 is success. The exit status is the code's low byte, so ERR_FATAL exits 255.
constexpr int16_t ERR_FATAL = -1;
constexpr int16_t ERR_FILE = 1;
constexpr int16_t ERR_ARGS = 2;
constexpr int16_t ERR_PARSE = 3;
constexpr int16_t ERR_MEMORY = 4;
constexpr int16_t ERR_PIXEL = 5;

// Where bytes go: an open file, or a string when a conversion runs in memory.
struct Sink {
  std::FILE* file = nullptr;
  std::string* memory = nullptr;
};

// 0, or ERR_FILE when the file did not take every byte.
int16_t sink_write(const Sink& sink, const char* bytes, std::size_t n);
inline int16_t sink_write(const Sink& sink, std::string_view text) {
  return sink_write(sink, text.data(), text.size());
}

// The byte scans read eight bytes at a time as a word, in memory order: every target of the
// converter (x86-64, ARM64, WebAssembly) is little-endian, so the first byte is the lowest.
static_assert(std::endian::native == std::endian::little, "the byte scans need little-endian");

// stop_flags sets the high bit of every byte of word that equals one of stops: a byte of
// x ^ (s in every byte) is zero exactly where x holds s. Higher flags may be false, the lowest
// is exact, so only the first flagged byte is ever used.
template <class... Stops>
inline uint64_t stop_flags(uint64_t word, Stops... stops) {
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t HIGHS = 0x8080808080808080u;
  auto zero_bytes = [](uint64_t v) { return (v - ONES) & ~v & HIGHS; };
  return (zero_bytes(word ^ (ONES * static_cast<unsigned char>(stops))) | ...);
}

// The position of the first byte that stop_flags flagged (flags not 0).
inline std::size_t first_flagged(uint64_t flags) {
  return static_cast<std::size_t>(std::countr_zero(flags) / 8);
}

inline uint64_t load_word(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The first byte in [p, end) that equals one of stops, or end.
template <class... Stops>
inline const char* find_any_of(const char* p, const char* end, Stops... stops) {
  for (; end - p >= 8; p += 8) {
    uint64_t flags = stop_flags(load_word(p), stops...);
    if (flags) return p + first_flagged(flags);
  }
  while (p < end && ((*p != stops) && ...)) ++p;
  return p;
}

}  // namespace zux
