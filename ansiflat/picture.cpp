#include "ansiflat/picture.h"

#include "base/palette.h"
#include "rip2png/font8x8.h"
#include "rip2png/render.h"

namespace zux::flat {

preview::Screen draw_window(const std::vector<Cell>& window) {
  preview::Screen screen;
  for (int row = 0; row < WINDOW_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
      const Cell& cell = window[static_cast<std::size_t>(row * SCREEN_COLS + col)];
      int x = col * preview::GLYPH_SIZE;
      int y = row * preview::GLYPH_SIZE;
      preview::fill_rect(
          screen, preview::Rect{x, y, x + preview::GLYPH_SIZE - 1, y + preview::GLYPH_SIZE - 1},
          ega_index(cell.bg));
      preview::draw_glyph(screen, x, y, cell.glyph, 1, ega_index(cell.fg), -1);
    }
  }
  return screen;
}

preview::RgbImage screen_image(const preview::Screen& screen) {
  return preview::RgbImage{preview::SCREEN_WIDTH, preview::SCREEN_HEIGHT,
                           preview::colour_bytes(screen.pixels, preview::PixelFormat::RGB)};
}

}  // namespace zux::flat
