#include "ansiflat/picture.h"

namespace zux::flat {

preview::RgbImage screen_image(const preview::Screen& screen) {
  return preview::RgbImage{preview::SCREEN_WIDTH, preview::SCREEN_HEIGHT,
                           preview::colour_bytes(screen.pixels, preview::PixelFormat::RGB)};
}

}  // namespace zux::flat
