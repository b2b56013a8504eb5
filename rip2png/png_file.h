// PNG files through libpng: pictures of the screen written as 16-colour palette PNGs, and RGB
// pictures read and written.
#pragma once

#include <string>

#include "rip2png/picture.h"
#include "rip2png/rgb_image.h"

namespace zux::rip2png {

// Each function returns false when the file cannot be read or written; `error` then says why.
bool write_png(const Picture& picture, const char* path, std::string& error);

// Transparent pixels are read as composed over black, the colour of an empty screen.
bool load_png(const char* path, RgbImage& image, std::string& error);
bool save_png(const RgbImage& image, const char* path, std::string& error);

}  // namespace zux::rip2png
