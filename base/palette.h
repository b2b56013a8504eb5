// The order of the 16-colour palette that RIP files draw with, against the ANSI colour
// numbers. Constants only, so that any part of the project can take it without the converter.
#pragma once

#include <cstdint>

namespace zux {

// A bright colour is its normal colour plus this, in both orders.
constexpr uint8_t BRIGHT = 8;

// The palette index of ANSI colour 0..15: ANSI counts red, green and blue as bits 0, 1, 2, the
// palette as bits 2, 1, 0, so the lowest and the highest colour bit change places; the bright
// bit stays.
constexpr uint8_t ega_index(uint8_t ansi) {
  return static_cast<uint8_t>((ansi & 0x0A) | ((ansi & 1) << 2) | ((ansi & 4) >> 2));
}

}  // namespace zux
