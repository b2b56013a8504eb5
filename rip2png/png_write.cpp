#include "png_write.h"

#include <png.h>

#include <cstring>

namespace zux::preview {

bool write_png(const Picture& picture, const char* path, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = PALETTE_SIZE;
  png_byte colormap[PALETTE_SIZE * 3];
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    colormap[i * 3] = static_cast<png_byte>(EGA_PALETTE[i] >> 16);
    colormap[i * 3 + 1] = static_cast<png_byte>(EGA_PALETTE[i] >> 8);
    colormap[i * 3 + 2] = static_cast<png_byte>(EGA_PALETTE[i]);
  }
  if (png_image_write_to_file(&image, path, 0, picture.pixels.data(), picture.width, colormap)) {
    return true;
  }
  error = image.message;
  png_image_free(&image);
  return false;
}

}  // namespace zux::preview
