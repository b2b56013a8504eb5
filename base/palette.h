// The sixteen colours: their RGB values, the order of the palette that RIP files draw with
// against the ANSI colour numbers, and the nearest of them to any RGB colour. Any part of the
// project can take it without the converter.
#pragma once

#include <array>
#include <cstdint>

namespace zux {

// A bright colour is its normal colour plus this, in both orders.
constexpr uint8_t BRIGHT = 8;

constexpr int COLOURS = 16;

// The sixteen colours as ANSI art viewers draw them, the VGA palette, as 0xRRGGBB by ANSI
// number: 0 black, 1 red, 2 green, 3 brown, 4 blue, 5 magenta, 6 cyan, 7 white, then the
// bright forms.
constexpr std::array<uint32_t, COLOURS> ANSI_RGB = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

// The palette index of ANSI colour 0..15: ANSI counts red, green and blue as bits 0, 1, 2, the
// palette as bits 2, 1, 0, so the lowest and the highest colour bit change places; the bright
// bit stays.
constexpr uint8_t ega_index(uint8_t ansi) {
  return static_cast<uint8_t>((ansi & 0x0A) | ((ansi & 1) << 2) | ((ansi & 4) >> 2));
}

// The ANSI number of the colour in ANSI_RGB nearest to `rgb` (0xRRGGBB) by squared Euclidean
// distance; of two equally near, the lower number.
uint8_t nearest_colour(uint32_t rgb);

}  // namespace zux
