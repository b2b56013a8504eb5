// The graphics primitives of the Borland Graphics Interface, which RIP terminals draw with,
// on the EGA screen: pixels, patterned and thick lines, ellipses and their arcs, pattern
// fills of bars, polygons, pies and flooded areas. Coordinates are relative to the
// viewport's top-left corner, and nothing is drawn outside the viewport.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "rip2png/screen.h"

namespace zux::rip2png {

// Eight rows of eight pixels, the leftmost pixel in the top bit; a lit pixel takes the fill
// colour, an unlit one black.
using FillPattern = std::array<uint8_t, 8>;

constexpr FillPattern SOLID_FILL = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint16_t SOLID_LINE = 0xFFFF;

// The part of the drawing state that the primitives use.
struct Pen {
  Rect viewport = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};
  uint8_t colour = 15;
  bool xor_mode = false;
  uint16_t line_pattern = SOLID_LINE;  // the top bit is the line's first pixel
  int thickness = 1;                   // 1 or 3
  FillPattern fill = SOLID_FILL;
  uint8_t fill_colour = 15;
};

struct Point {
  int x = 0;
  int y = 0;
};

// One pixel in `colour`, or XORed with it in XOR mode.
void plot(Screen& screen, const Pen& pen, int x, int y, uint8_t colour);

// A line in the pen's colour, pattern and thickness; both ends drawn.
void draw_line(Screen& screen, const Pen& pen, Point from, Point to);

// The four sides of the rectangle with the given opposite corners.
void draw_rectangle(Screen& screen, const Pen& pen, Point a, Point b);

// The rectangle with the given opposite corners in the fill pattern; no outline.
void fill_bar(Screen& screen, const Pen& pen, Point a, Point b);

// The arc of the ellipse from `start` to `end` degrees, counterclockwise from 3 o'clock, in
// the pen's colour and thickness (never its pattern). Equal angles draw nothing; 0 to 360
// the whole ellipse.
void draw_arc(Screen& screen, const Pen& pen, Point centre, int start, int end, int rx, int ry);

// The inside of the ellipse, or of its slice from `start` to `end` degrees, in the fill
// pattern; `whole` fills the whole ellipse.
void fill_ellipse(Screen& screen, const Pen& pen, Point centre, int rx, int ry);
void fill_slice(Screen& screen, const Pen& pen, Point centre, int start, int end, int rx, int ry);

// The point of the ellipse at `angle` degrees, where a slice's straight sides end.
Point ellipse_point(Point centre, int angle, int rx, int ry);

// The inside of the polygon, by the even-odd rule, in the fill pattern.
void fill_polygon(Screen& screen, const Pen& pen, std::span<const Point> points);

// Fills the area around `seed` that is not in the colour `border`, up to that colour or the
// viewport's edges, in the fill pattern. A seed in the border colour fills nothing.
void flood_fill(Screen& screen, const Pen& pen, Point seed, uint8_t border);

// The radius of a circle's height: the EGA screen's pixels are taller than wide.
int circle_height(int radius);

}  // namespace zux::rip2png
