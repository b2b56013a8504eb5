// RGB pictures, 3 bytes a pixel: the screen in its colours, for comparing with the pictures
// of other renderers.
#pragma once

#include <cstdint>
#include <vector>

namespace zux::rip2png {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

RgbImage make_image(int width, int height, uint32_t colour);

// 0xRRGGBB; black outside the picture.
uint32_t rgb_at(const RgbImage& image, int x, int y);
void set_rgb(RgbImage& image, int x, int y, uint32_t colour);

// How many pixels of the width by rows area hold the same colour in both pictures.
long count_agreeing(const RgbImage& a, const RgbImage& b, int width, int rows);

// Copies `from` into `to` with its top-left corner at (x, y), clipped to `to`.
void paste(RgbImage& to, const RgbImage& from, int x, int y);

}  // namespace zux::rip2png
