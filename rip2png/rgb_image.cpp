/*
 * Stores RGB pictures as packed bytes and fills, pastes and compares them pixel by pixel. The
 * loops all go through rgb_at and set_rgb, whose bounds check lets them run past a picture's
 * edges.
 */
#include "rip2png/rgb_image.h"

#include <cstddef>

namespace zux::rip2png {

// Byte index of a pixel's red; (x, y) must already be inside the picture. At width 10, (2, 1)
// gives (10 + 2) * 3 = 36. Casting before multiplying keeps the product out of int.
static std::size_t offset(const RgbImage& image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
          static_cast<std::size_t>(x)) *
         3;
}

static bool contains(const RgbImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

RgbImage make_image(int width, int height, uint32_t colour) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) set_rgb(image, x, y, colour);
  }
  return image;
}

uint32_t rgb_at(const RgbImage& image, int x, int y) {
  if (!contains(image, x, y)) return 0;
  const uint8_t* p = &image.rgb[offset(image, x, y)];
  return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

void set_rgb(RgbImage& image, int x, int y, uint32_t colour) {
  if (!contains(image, x, y)) return;
  uint8_t* p = &image.rgb[offset(image, x, y)];
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
}

void paste(RgbImage& to, const RgbImage& from, int x, int y) {
  for (int row = 0; row < from.height; ++row) {
    for (int col = 0; col < from.width; ++col)
      set_rgb(to, x + col, y + row, rgb_at(from, col, row));
  }
}

// Positions outside a picture read as black, so they agree where the area exceeds both pictures,
// or where the other picture is black there.
long count_agreeing(const RgbImage& a, const RgbImage& b, int width, int rows) {
  long agreeing = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) agreeing += rgb_at(a, x, y) == rgb_at(b, x, y);
  }
  return agreeing;
}

}  // namespace zux::rip2png
