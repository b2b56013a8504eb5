/*
 * Compares a colour with each palette entry in turn and keeps the closest.
 */
#include "base/palette.h"

namespace zux {

namespace {

constexpr uint32_t CHANNEL_MAX = 0xFF;

long squared_distance(uint32_t a, uint32_t b) {
  long distance = 0;
  for (int shift : {16, 8, 0}) {
    // Signed before subtracting, or a negative difference would wrap. 0xAA0000 against 0xFF5555
    // gives 3 * 85 * 85 = 21675.
    long d = static_cast<long>((a >> shift) & CHANNEL_MAX) -
             static_cast<long>((b >> shift) & CHANNEL_MAX);
    distance += d * d;
  }
  return distance;
}

}  // namespace

uint8_t nearest_colour(uint32_t rgb) {
  uint8_t best = 0;
  for (uint8_t i = 1; i < COLOURS; ++i) {
    if (squared_distance(rgb, ANSI_RGB[i]) < squared_distance(rgb, ANSI_RGB[best])) best = i;
  }
  return best;
}

}  // namespace zux
