/*
 * Paints a window of cells in two passes. draw_window fills an indexed screen, screen_image turns
 * it into RGB, and draw_art then paints over the cells that carry an RGB colour, which an indexed
 * screen cannot hold.
 */
#include "flatten/picture.h"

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
      rip2png::fill_rect(
          screen, rip2png::Rect{x, y, x + rip2png::GLYPH_SIZE - 1, y + rip2png::GLYPH_SIZE - 1},
          ega_index(cell.bg));
      rip2png::draw_glyph(screen, x, y, cell.glyph, 1, ega_index(cell.fg), -1);
    }
  }
  return screen;
}

// The colour of a cell's layer: its own RGB where it has one, else the palette's.
static uint32_t layer_rgb(uint32_t rgb, uint8_t colour) {
  // Cell colours are in ANSI order, so ega_index maps them first: ANSI blue, 4, is entry 1.
  return rgb != NO_RGB ? rgb : rip2png::EGA_PALETTE[ega_index(colour)];
}

static void paint_cell_rgb(rip2png::RgbImage& image, const Cell& cell, int x, int y) {
  uint32_t fg = layer_rgb(cell.fg_rgb, cell.fg);
  uint32_t bg = layer_rgb(cell.bg_rgb, cell.bg);
  for (int row = 0; row < rip2png::GLYPH_SIZE; ++row) {
    for (int col = 0; col < rip2png::GLYPH_SIZE; ++col) {
      // The high bit is the leftmost pixel: column 0 tests 0x80, column 7 tests 0x01.
      bool lit = rip2png::FONT_8X8[cell.glyph][row] & (0x80 >> col);
      rip2png::set_rgb(image, x + col, y + row, lit ? fg : bg);
    }
  }
}

rip2png::RgbImage draw_art(const std::vector<Cell>& window) {
  rip2png::RgbImage image = screen_image(draw_window(window));
  for (int row = 0; row < WINDOW_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
      const Cell& cell = window_cell(window, row, col);
      // One RGB layer is enough to repaint the whole cell; layer_rgb takes the other from the
      // palette.
      if (cell.fg_rgb == NO_RGB && cell.bg_rgb == NO_RGB) continue;
      paint_cell_rgb(image, cell, col * rip2png::GLYPH_SIZE, row * rip2png::GLYPH_SIZE);
    }
  }
  return image;
}

rip2png::RgbImage screen_image(const rip2png::Screen& screen) {
  // The RGB values come from screen.colours, which must agree with EGA_PALETTE for draw_art's
  // repainted cells to match their neighbours.
  return rip2png::RgbImage{
      rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT,
      rip2png::colour_bytes(screen.pixels, rip2png::PixelFormat::RGB, screen.colours)};
}

}  // namespace zux::flat
