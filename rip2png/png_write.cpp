#include "png_write.h"

#include <png.h>

#include <cstring>

namespace zux::preview {

bool write_png_pixels(const char* path, int width, int height, PngPixels kind,
                      const uint8_t* pixels, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  png_byte colormap[PALETTE_SIZE * 3];
  if (kind == PngPixels::EGA_INDEX) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = PALETTE_SIZE;
    for (int i = 0; i < PALETTE_SIZE; ++i) {
      colormap[i * 3] = static_cast<png_byte>(EGA_PALETTE[i] >> 16);
      colormap[i * 3 + 1] = static_cast<png_byte>(EGA_PALETTE[i] >> 8);
      colormap[i * 3 + 2] = static_cast<png_byte>(EGA_PALETTE[i]);
    }
  } else {
    image.format = PNG_FORMAT_RGB;
  }
  png_byte* map = kind == PngPixels::EGA_INDEX ? colormap : nullptr;
  if (png_image_write_to_file(&image, path, 0, pixels, 0, map)) return true;
  error = image.message;
  png_image_free(&image);
  return false;
}

bool write_png(const Picture& picture, const char* path, std::string& error) {
  return write_png_pixels(path, picture.width, picture.height, PngPixels::EGA_INDEX,
                          picture.pixels.data(), error);
}

}  // namespace zux::preview
