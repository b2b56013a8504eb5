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

// The first byte in [p, end) that equals one of stops, or end. Plain runs are long, so the
// bytes are tested eight at a time: a byte of x ^ (s in every byte) is zero exactly where x
// holds s, and the lowest flagged byte is exact.
template <class... Stops>
inline const char* find_any_of(const char* p, const char* end, Stops... stops) {
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t HIGHS = 0x8080808080808080u;
  auto zero_bytes = [](uint64_t v) { return (v - ONES) & ~v & HIGHS; };
  for (; end - p >= 8; p += 8) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    uint64_t hits = (zero_bytes(x ^ (ONES * static_cast<unsigned char>(stops))) | ...);
    if (hits) {
      int bit = std::endian::native == std::endian::little ? std::countr_zero(hits)
                                                           : std::countl_zero(hits);
      return p + bit / 8;
    }
  }
  while (p < end && ((*p != stops) && ...)) ++p;
  return p;
}

}  // namespace zux
