// The 640 by 350, 16-colour EGA screen that RIP files draw on, held as palette indices.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zux::rip2png {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;
constexpr int PALETTE_SIZE = 16;

// The RIP terminal's own default palette as 0xRRGGBB, in palette order, kept apart from the
// project's ANSI_RGB (base/palette.h) on purpose: rip2png is the independent check of what
// zux and ansiflat draw, and a colour shared with them would be drawn the same wrong way on
// both sides of a comparison. ansiflat's terminal test holds the two tables to the same
// sixteen colours.
using Colours = std::array<uint32_t, PALETTE_SIZE>;
constexpr Colours EGA_PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The colour of each of the EGA's 64 colours (what |Q and |a choose from): its bits are
// blue, green and red at two thirds, then blue, green and red at one third.
uint32_t ega64_colour(int value);

// How a pixel's colour is stored, by its size in bytes: red, green and blue, and for RGBA an
// opaque alpha after them.
enum class PixelFormat : int { RGB = 3, RGBA = 4 };

// The colours of palette indices (a screen's pixels, say) as bytes, one pixel after another.
std::vector<uint8_t> colour_bytes(std::span<const uint8_t> indices, PixelFormat format,
                                  const Colours& colours = EGA_PALETTE);

// The palette index of each pixel, and the colour each index shows now (a file may change
// them).
struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  Colours colours = EGA_PALETTE;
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

// Moves the rectangle's pixels down by `rows` and clears what is uncovered at its top.
void scroll_down(Screen& screen, Rect rect, int rows);

}  // namespace zux::rip2png
