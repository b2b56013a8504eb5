/*
 * Writes PNG files through libpng's simplified API. write_png hands a Picture's palette indices to
 * write_png_pixels, which adds a colour map for them or takes RGB bytes as they are.
 */
#include "rip2png/png_write.h"

#include <png.h>

#include <array>
#include <cstring>
#include <vector>

namespace zux::rip2png {

// Every palette index in order: the colour map of a palette PNG.
static constexpr std::array<uint8_t, PALETTE_SIZE> palette_order() {
  std::array<uint8_t, PALETTE_SIZE> order{};
  // Entry i holds index i, so the colour map made from this order lets the picture's indices go
  // into the file unchanged.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint8_t>(i);
  return order;
}

static constexpr std::array<uint8_t, PALETTE_SIZE> PALETTE_ORDER = palette_order();

bool write_png_pixels(const char* path, int width, int height, PngPixels kind,
                      const uint8_t* pixels, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // Declared outside the branch because map points into it until the write is done; it stays empty
  // for RGB.
  std::vector<uint8_t> colormap;
  if (kind == PngPixels::EGA_INDEX) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = PALETTE_SIZE;
    colormap = colour_bytes(PALETTE_ORDER, PixelFormat::RGB);
  } else {
    image.format = PNG_FORMAT_RGB;
  }
  const uint8_t* map = kind == PngPixels::EGA_INDEX ? colormap.data() : nullptr;
  // The second 0 is the row stride, which libpng takes as rows packed without gaps.
  if (png_image_write_to_file(&image, path, 0, pixels, 0, map)) return true;
  error = image.message;
  png_image_free(&image);
  return false;
}

bool write_png(const Picture& picture, const char* path, std::string& error) {
  return write_png_pixels(path, picture.width, picture.height, PngPixels::EGA_INDEX,
                          picture.pixels.data(), error);
}

}  // namespace zux::rip2png
