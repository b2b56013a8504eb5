// Pixels, lines and rectangles as BGI draws them: Bresenham's line with both ends, the line
// pattern running from the first pixel, and a thick line drawn three times side by side.
#include <cstdlib>
#include <utility>

#include "rip2png/bgi.h"

namespace zux::rip2png {

void plot(Screen& screen, const Pen& pen, int x, int y, uint8_t colour) {
  const Rect& v = pen.viewport;
  if (x < 0 || y < 0 || x > v.x1 - v.x0 || y > v.y1 - v.y0) return;
  uint8_t& pixel = screen.pixels[static_cast<std::size_t>(v.y0 + y) * SCREEN_WIDTH +
                                 static_cast<std::size_t>(v.x0 + x)];
  pixel = pen.xor_mode ? static_cast<uint8_t>((pixel ^ colour) & 0x0F) : colour;
}

// Whether a line's endpoint lies so far off that no pixel of it can be seen: such lines are
// cut to the viewport's reach first, so that a line costs no more than the screen is wide.
static bool far_off(Point p) {
  constexpr int REACH = 4 * SCREEN_WIDTH;
  return std::abs(p.x) > REACH || std::abs(p.y) > REACH;
}

// One pixel width of the line. It is drawn from its upper end down (from `from` when both
// are level), with the pattern counted from there, stepping across once the error reaches
// the half, as SyncTERM draws: a line and its reverse put the same pixels.
static void thin_line(Screen& screen, const Pen& pen, Point from, Point to) {
  if (from.y > to.y) std::swap(from, to);
  int major = std::abs(to.x - from.x);
  int minor = std::abs(to.y - from.y);
  bool steep = minor > major;
  if (steep) std::swap(major, minor);
  int sx = from.x < to.x ? 1 : -1;
  int sy = from.y < to.y ? 1 : -1;
  int error = 2 * minor - major;
  Point p = from;
  for (int i = 0, bit = 15; i <= major; ++i, bit = (bit + 15) % 16) {
    if (pen.line_pattern & (1u << bit)) plot(screen, pen, p.x, p.y, pen.colour);
    if (error >= 0) {
      (steep ? p.x : p.y) += steep ? sx : sy;
      error -= 2 * major;
    }
    error += 2 * minor;
    (steep ? p.y : p.x) += steep ? sy : sx;
  }
}

void draw_line(Screen& screen, const Pen& pen, Point from, Point to) {
  if (far_off(from) || far_off(to)) return;
  if (pen.thickness < 3) {
    thin_line(screen, pen, from, to);
    return;
  }
  bool flat = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
  for (int side = -1; side <= 1; ++side) {
    Point a = from;
    Point b = to;
    (flat ? a.y : a.x) += side;
    (flat ? b.y : b.x) += side;
    thin_line(screen, pen, a, b);
  }
}

void draw_rectangle(Screen& screen, const Pen& pen, Point a, Point b) {
  draw_line(screen, pen, {a.x, a.y}, {b.x, a.y});
  draw_line(screen, pen, {b.x, a.y}, {b.x, b.y});
  draw_line(screen, pen, {b.x, b.y}, {a.x, b.y});
  draw_line(screen, pen, {a.x, b.y}, {a.x, a.y});
}

}  // namespace zux::rip2png
