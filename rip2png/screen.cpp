/*
 * Works on the screen as one flat array of palette indices, row after row, so drawing writes
 * indices and colours come in when colour_bytes looks them up. Filling and scrolling first clip
 * their rectangle to the screen, and glyphs are drawn as small filled squares, so they are clipped
 * the same way. The offset arithmetic underneath checks no bounds and relies on that clipping.
 */
#include "rip2png/screen.h"

#include <algorithm>

#include "rip2png/font8x8.h"

namespace zux::rip2png {

// For example 20 has bits 2 and 4 set: red 0xAA, green 0x55 and blue 0, giving 0xAA5500.
uint32_t ega64_colour(int value) {
  auto level = [value](int high, int low) {
    return static_cast<uint32_t>((value >> high & 1) * 0xAA + (value >> low & 1) * 0x55);
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

constexpr uint8_t OPAQUE = 0xFF;

std::vector<uint8_t> colour_bytes(std::span<const uint8_t> indices, PixelFormat format,
                                  const Colours& colours) {
  auto size = static_cast<std::size_t>(format);
  std::vector<uint8_t> bytes(indices.size() * size, OPAQUE);  // the alpha, where there is one
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // The mask keeps the lookup inside the sixteen entries whatever the byte holds.
    uint32_t rgb = colours[indices[i] & 0x0F];
    uint8_t* out = &bytes[i * size];
    out[0] = static_cast<uint8_t>(rgb >> 16);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb);
  }
  return bytes;
}

// A rectangle wholly off the screen comes back with a first corner past its last, which callers
// must take as empty.
static Rect clip_to_screen(Rect rect) {
  rect.x0 = std::max(rect.x0, 0);
  rect.y0 = std::max(rect.y0, 0);
  rect.x1 = std::min(rect.x1, SCREEN_WIDTH - 1);
  rect.y1 = std::min(rect.y1, SCREEN_HEIGHT - 1);
  return rect;
}

static std::size_t offset(int x, int y) {
  return static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x);
}

// The caller must pass a point on the screen.
uint8_t pixel_at(const Screen& screen, int x, int y) {
  return screen.pixels[offset(x, y)];
}

void fill_rect(Screen& screen, Rect rect, uint8_t colour) {
  rect = clip_to_screen(rect);
  if (rect.x0 > rect.x1) return;
  for (int y = rect.y0; y <= rect.y1; ++y) {
    std::fill_n(screen.pixels.begin() + static_cast<std::ptrdiff_t>(offset(rect.x0, y)),
                rect.x1 - rect.x0 + 1, colour);
  }
}

void draw_glyph(Screen& screen, int x, int y, uint8_t code, int scale, uint8_t fg, int bg) {
  for (int row = 0; row < GLYPH_SIZE; ++row) {
    for (int col = 0; col < GLYPH_SIZE; ++col) {
      // The top bit of a font row is its leftmost pixel.
      bool lit = FONT_8X8[code][row] & (0x80 >> col);
      if (!lit && bg < 0) continue;
      Rect square{x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
                  y + (row + 1) * scale - 1};
      fill_rect(screen, square, lit ? fg : static_cast<uint8_t>(bg));
    }
  }
}

// Copies the pixels of columns x0 to x1 of row `from` onto row `to`.
static void copy_row(Screen& screen, int x0, int x1, int from, int to) {
  std::copy(screen.pixels.begin() + static_cast<std::ptrdiff_t>(offset(x0, from)),
            screen.pixels.begin() + static_cast<std::ptrdiff_t>(offset(x1, from)) + 1,
            screen.pixels.begin() + static_cast<std::ptrdiff_t>(offset(x0, to)));
}

void scroll_up(Screen& screen, Rect rect, int rows) {
  rect = clip_to_screen(rect);
  // Going top to bottom reads each row before it is overwritten.
  for (int y = rect.y0; y + rows <= rect.y1; ++y) copy_row(screen, rect.x0, rect.x1, y + rows, y);
  // When rows exceeds the height nothing is copied, and the max keeps the clearing inside the
  // rectangle.
  fill_rect(screen, Rect{rect.x0, std::max(rect.y0, rect.y1 - rows + 1), rect.x1, rect.y1}, 0);
}

void scroll_down(Screen& screen, Rect rect, int rows) {
  rect = clip_to_screen(rect);
  // Bottom to top here, for the same reason: the sources lie above.
  for (int y = rect.y1; y - rows >= rect.y0; --y) copy_row(screen, rect.x0, rect.x1, y - rows, y);
  fill_rect(screen, Rect{rect.x0, rect.y0, rect.x1, std::min(rect.y1, rect.y0 + rows - 1)}, 0);
}

}  // namespace zux::rip2png
