// The side-by-side sheet of pictures, and how far two pictures agree.
#pragma once

#include <span>
#include <string>

#include "rip2png/rgb_image.h"

namespace zux::bench {

// The pictures in a row on a dark grey ground, each over its caption (one line of the 8 by 8
// font, which may run on under the pictures after it).
rip2png::RgbImage sheet_of(std::span<const rip2png::RgbImage> pictures,
                           std::span<const std::string> captions);

}  // namespace zux::bench
