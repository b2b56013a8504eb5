#include "rip2png/png_file.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zux::rip2png {

// How the pixels handed to write_png_pixels are stored: one index into the EGA palette a
// pixel, or three bytes of RGB.
enum class PngPixels { EGA_INDEX, RGB };

// Every palette index in order: the colour map of a palette PNG.
static constexpr std::array<uint8_t, PALETTE_SIZE> palette_order() {
  std::array<uint8_t, PALETTE_SIZE> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint8_t>(i);
  return order;
}

static constexpr std::array<uint8_t, PALETTE_SIZE> PALETTE_ORDER = palette_order();

// Writes width by height pixels, rows top to bottom, with no gap between rows.
static bool write_png_pixels(const char* path, int width, int height, PngPixels kind,
                             const uint8_t* pixels, const Colours& colours, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  std::vector<uint8_t> colormap;
  if (kind == PngPixels::EGA_INDEX) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = PALETTE_SIZE;
    colormap = colour_bytes(PALETTE_ORDER, PixelFormat::RGB, colours);
  } else {
    image.format = PNG_FORMAT_RGB;
  }
  const uint8_t* map = kind == PngPixels::EGA_INDEX ? colormap.data() : nullptr;
  if (png_image_write_to_file(&image, path, 0, pixels, 0, map)) return true;
  error = image.message;
  png_image_free(&image);
  return false;
}

bool write_png(const Picture& picture, const char* path, std::string& error) {
  return write_png_pixels(path, picture.width, picture.height, PngPixels::EGA_INDEX,
                          picture.pixels.data(), picture.colours, error);
}

bool load_png(const char* path, RgbImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) {
    error = png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  png_color black = {0, 0, 0};
  if (!png_image_finish_read(&png, &black, image.rgb.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool save_png(const RgbImage& image, const char* path, std::string& error) {
  return write_png_pixels(path, image.width, image.height, PngPixels::RGB, image.rgb.data(),
                          EGA_PALETTE, error);
}

}  // namespace zux::rip2png
