// The screen as an RGB picture, for comparing with other renderers' pictures (needs libpng
// through rip2png's picture code, so it stays out of the checks the web page builds).
#pragma once

#include "rip2png/rgb_image.h"
#include "rip2png/screen.h"

namespace zux::flat {

preview::RgbImage screen_image(const preview::Screen& screen);

}  // namespace zux::flat
