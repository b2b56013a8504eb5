#include "rip2png/rgb_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "rip2png/font8x8.h"
#include "rip2png/png_write.h"

namespace zux::rip2png {

// The side-by-side sheet's layout.
constexpr int GAP = 16;
constexpr int CAPTION_HEIGHT = 24;
constexpr uint32_t SHEET_BACKGROUND = 0x303030;
constexpr uint32_t CAPTION_COLOUR = 0xFFFFFF;

static std::size_t offset(const RgbImage& image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
          static_cast<std::size_t>(x)) *
         3;
}

static bool contains(const RgbImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

RgbImage make_image(int width, int height, uint32_t colour) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) set_rgb(image, x, y, colour);
  }
  return image;
}

uint32_t rgb_at(const RgbImage& image, int x, int y) {
  if (!contains(image, x, y)) return 0;
  const uint8_t* p = &image.rgb[offset(image, x, y)];
  return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

void set_rgb(RgbImage& image, int x, int y, uint32_t colour) {
  if (!contains(image, x, y)) return;
  uint8_t* p = &image.rgb[offset(image, x, y)];
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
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
  // Transparent pixels are composed over black, the colour of an empty screen.
  png_color black = {0, 0, 0};
  if (!png_image_finish_read(&png, &black, image.rgb.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool save_png(const RgbImage& image, const char* path, std::string& error) {
  return write_png_pixels(path, image.width, image.height, PngPixels::RGB, image.rgb.data(), error);
}

void paste(RgbImage& to, const RgbImage& from, int x, int y) {
  for (int row = 0; row < from.height; ++row) {
    for (int col = 0; col < from.width; ++col)
      set_rgb(to, x + col, y + row, rgb_at(from, col, row));
  }
}

// Writes text in the 8 by 8 font, lit pixels only.
static void write_caption(RgbImage& image, int x, int y, const std::string& text, uint32_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = FONT_8X8[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < GLYPH_SIZE; ++row) {
      for (int col = 0; col < GLYPH_SIZE; ++col) {
        if (glyph[row] & (0x80 >> col)) {
          set_rgb(image, x + static_cast<int>(i) * GLYPH_SIZE + col, y + row, colour);
        }
      }
    }
  }
}

RgbImage sheet_of(std::span<const RgbImage> pictures, std::span<const std::string> captions) {
  int width = GAP, height = 0;
  for (const RgbImage& picture : pictures) {
    width += picture.width + GAP;
    height = std::max(height, picture.height);
  }
  RgbImage sheet = make_image(width, GAP + height + CAPTION_HEIGHT, SHEET_BACKGROUND);
  int x = GAP;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    paste(sheet, pictures[i], x, GAP);
    write_caption(sheet, x, GAP + height + (CAPTION_HEIGHT - GLYPH_SIZE) / 2, captions[i],
                  CAPTION_COLOUR);
    x += pictures[i].width + GAP;
  }
  return sheet;
}

long count_agreeing(const RgbImage& a, const RgbImage& b, int width, int rows) {
  long agreeing = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) agreeing += rgb_at(a, x, y) == rgb_at(b, x, y);
  }
  return agreeing;
}

}  // namespace zux::rip2png
