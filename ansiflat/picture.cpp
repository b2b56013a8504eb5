#include "picture.h"

namespace zux::flat {

preview::RgbImage screen_image(const preview::Screen& screen) {
  preview::RgbImage image =
      preview::make_image(preview::SCREEN_WIDTH, preview::SCREEN_HEIGHT, preview::EGA_PALETTE[0]);
  for (int y = 0; y < preview::SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < preview::SCREEN_WIDTH; ++x) {
      preview::set_rgb(image, x, y, preview::EGA_PALETTE[preview::pixel_at(screen, x, y)]);
    }
  }
  return image;
}

}  // namespace zux::flat
