// The 640 by 350, 16-colour EGA screen that RIP files draw on, held as palette indices.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zux::rip2png {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;
constexpr int PALETTE_SIZE = 16;

// The default EGA palette as 0xRRGGBB.
extern const uint32_t EGA_PALETTE[PALETTE_SIZE];

// How a pixel's colour is stored, by its size in bytes: red, green and blue, and for RGBA an
// opaque alpha after them.
enum class PixelFormat : int { RGB = 3, RGBA = 4 };

// The colours of palette indices (a screen's pixels, say) as bytes, one pixel after another.
std::vector<uint8_t> colour_bytes(std::span<const uint8_t> indices, PixelFormat format);

struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
};

// A rectangle of pixels, corners inclusive.
struct Rect {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;
};

uint8_t pixel_at(const Screen& screen, int x, int y);

// Fills the part of the rectangle that lies on the screen.
void fill_rect(Screen& screen, Rect rect, uint8_t colour);

// Draws one glyph of the 8 by 8 font with its top-left corner at (x, y), each font pixel a
// scale by scale square. Lit pixels take fg; unlit ones take bg, or stay as they are when bg
// is negative.
void draw_glyph(Screen& screen, int x, int y, uint8_t code, int scale, uint8_t fg, int bg);

// Moves the rectangle's pixels up by `rows` and clears what is uncovered at its bottom.
void scroll_up(Screen& screen, Rect rect, int rows);

}  // namespace zux::rip2png
