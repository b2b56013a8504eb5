/*
 * Builds the saved picture by looking up one source pixel for each output pixel, without blending.
 */
#include "rip2png/picture.h"

#include <cstddef>

namespace zux::rip2png {

int screen_row(int row, int height) {
  // The centre of row 2 of 480 is at 5 * 350 / 960 = 1.8, so it shows screen row 1.
  return static_cast<int>((2 * static_cast<long>(row) + 1) * SCREEN_HEIGHT / (2L * height));
}

Picture make_picture(const Screen& screen, int scale, bool aspect) {
  Picture picture;
  picture.width = SCREEN_WIDTH * scale;
  picture.height = (aspect ? ASPECT_HEIGHT : SCREEN_HEIGHT) * scale;
  picture.colours = screen.colours;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  std::size_t out = 0;
  for (int y = 0; y < picture.height; ++y) {
    int from = screen_row(y, picture.height);
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[out++] = pixel_at(screen, x / scale, from);
  }
  return picture;
}

}  // namespace zux::rip2png
