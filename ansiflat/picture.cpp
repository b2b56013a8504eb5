/*
 * Draws a window of cells on a rip2png screen and turns such a screen into an RGB image.
 */
#include "ansiflat/picture.h"

#include "base/palette.h"
#include "rip2png/font8x8.h"
#include "rip2png/render.h"

namespace zux::flat {

rip2png::Screen draw_window(const std::vector<Cell>& window) {
  rip2png::Screen screen;
  for (int row = 0; row < WINDOW_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
      const Cell& cell = window_cell(window, row, col);
      int x = col * rip2png::GLYPH_SIZE;
      int y = row * rip2png::GLYPH_SIZE;
      // The rectangle's far corner is inside it, hence the - 1: with 8-pixel glyphs, column 2
      // covers x 16 to 23. The background goes first because the glyph is drawn over it.
      rip2png::fill_rect(
          screen, rip2png::Rect{x, y, x + rip2png::GLYPH_SIZE - 1, y + rip2png::GLYPH_SIZE - 1},
          ega_index(cell.bg));
      rip2png::draw_glyph(screen, x, y, cell.glyph, 1, ega_index(cell.fg), -1);
    }
  }
  return screen;
}

rip2png::RgbImage screen_image(const rip2png::Screen& screen) {
  return rip2png::RgbImage{rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT,
                           rip2png::colour_bytes(screen.pixels, rip2png::PixelFormat::RGB)};
}

}  // namespace zux::flat
