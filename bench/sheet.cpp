/*
 * Lays pictures out left to right on one background and draws a line of bitmap text under each. A
 * first pass over the pictures sizes the sheet, and a second pastes and captions them at a running
 * x. The captions share one row below the tallest picture, whatever the height of their own.
 */
#include "bench/sheet.h"

#include <algorithm>
#include <cstdint>

#include "rip2png/font8x8.h"

namespace zux::bench {

using rip2png::GLYPH_SIZE;
using rip2png::RgbImage;

// The side-by-side sheet's layout.
constexpr int GAP = 16;
constexpr int CAPTION_HEIGHT = 24;
constexpr uint32_t SHEET_BACKGROUND = 0x303030;
constexpr uint32_t CAPTION_COLOUR = 0xFFFFFF;

// Writes text in the 8 by 8 font, lit pixels only.
static void write_caption(RgbImage& image, int x, int y, const std::string& text, uint32_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte from 0x80 up would be a negative index without the cast.
    const uint8_t* glyph = rip2png::FONT_8X8[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < GLYPH_SIZE; ++row) {
      for (int col = 0; col < GLYPH_SIZE; ++col) {
        // The high bit is the leftmost pixel: column 0 tests 0x80, column 7 tests 0x01.
        if (glyph[row] & (0x80 >> col)) {
          rip2png::set_rgb(image, x + static_cast<int>(i) * GLYPH_SIZE + col, y + row, colour);
        }
      }
    }
  }
}

RgbImage sheet_of(std::span<const RgbImage> pictures, std::span<const std::string> captions) {
  // Starts with the left margin; two pictures 640 wide give 16 + 656 + 656 = 1328.
  int width = GAP, height = 0;
  for (const RgbImage& picture : pictures) {
    width += picture.width + GAP;
    height = std::max(height, picture.height);
  }
  RgbImage sheet = rip2png::make_image(width, GAP + height + CAPTION_HEIGHT, SHEET_BACKGROUND);
  int x = GAP;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    rip2png::paste(sheet, pictures[i], x, GAP);
    // Captions are indexed by picture, so there must be at least as many.
    write_caption(sheet, x, GAP + height + (CAPTION_HEIGHT - GLYPH_SIZE) / 2, captions[i],
                  CAPTION_COLOUR);
    x += pictures[i].width + GAP;
  }
  return sheet;
}

}  // namespace zux::bench
