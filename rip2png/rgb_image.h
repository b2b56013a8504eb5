// RGB pictures for the side-by-side sheet: loading, comparing, composing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zux::rip2png {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

RgbImage make_image(int width, int height, uint32_t colour);

// 0xRRGGBB; black outside the picture.
uint32_t rgb_at(const RgbImage& image, int x, int y);
void set_rgb(RgbImage& image, int x, int y, uint32_t colour);

bool load_png(const char* path, RgbImage& image, std::string& error);
bool save_png(const RgbImage& image, const char* path, std::string& error);

// Copies `from` into `to` with its top-left corner at (x, y), clipped to `to`.
void paste(RgbImage& to, const RgbImage& from, int x, int y);

// The side-by-side sheet: the pictures in a row on a dark grey ground, each over its caption
// (one line of the 8 by 8 font, which may run on under the pictures after it).
RgbImage sheet_of(std::span<const RgbImage> pictures, std::span<const std::string> captions);

// How many pixels of the width by rows area hold the same colour in both pictures.
long count_agreeing(const RgbImage& a, const RgbImage& b, int width, int rows);

}  // namespace zux::rip2png
