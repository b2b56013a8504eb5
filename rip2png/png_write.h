// Writes PNG files: pictures of the screen as 16-colour palette PNGs, and RGB pictures.
#pragma once

#include <cstdint>
#include <string>

#include "rip2png/picture.h"

namespace zux::rip2png {

// How the pixels handed to write_png_pixels are stored: one index into the EGA palette a
// pixel, or three bytes of RGB.
enum class PngPixels { EGA_INDEX, RGB };

// Writes width by height pixels, rows top to bottom, with no gap between rows. False when the
// file cannot be written; `error` then says why.
bool write_png_pixels(const char* path, int width, int height, PngPixels kind,
                      const uint8_t* pixels, std::string& error);

bool write_png(const Picture& picture, const char* path, std::string& error);

}  // namespace zux::rip2png
