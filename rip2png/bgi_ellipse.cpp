// Ellipses as BGI draws them: the midpoint ellipse, mirrored into its four quarters, with
// arcs keeping the pixels whose angle lies between the two given ones, counterclockwise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "rip2png/bgi.h"

namespace zux::rip2png {

// The EGA screen's aspect, as BGI gives it: a pixel's width over its height, in ten
// thousandths.
constexpr int ASPECT_X = 7750;
constexpr int ASPECT_Y = 10000;

int circle_height(int radius) {
  return static_cast<int>(static_cast<int64_t>(radius) * ASPECT_X / ASPECT_Y);
}

// Calls visit(dx, dy, steep) for each pixel of the ellipse's lower right quarter, dx and
// dy >= 0, from the bottom (0, ry) round to the right end (rx, 0); `steep` where the curve
// runs more down than across.
template <typename Visit>
static void quarter(int rx, int ry, Visit visit) {
  if (rx == 0 || ry == 0) {
    for (int d = 0; d <= std::max(rx, ry); ++d) visit(rx ? d : 0, ry ? d : 0, rx == 0);
    return;
  }
  int64_t a2 = static_cast<int64_t>(rx) * rx;
  int64_t b2 = static_cast<int64_t>(ry) * ry;
  int64_t x = 0;
  int64_t y = ry;
  int64_t d = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * x <= a2 * y) {
    visit(static_cast<int>(x), static_cast<int>(y), false);
    if (d >= 0) d -= 8 * a2 * --y;
    d += 4 * b2 * (2 * ++x + 1);
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    visit(static_cast<int>(x), static_cast<int>(y), true);
    if (d <= 0) d += 8 * b2 * ++x;
    d += 4 * a2 * (1 - 2 * --y);
  }
}

// The angle of the ellipse's point at dx, dy (dy down the screen), in degrees from 0 to 360.
static double angle_of(int dx, int dy, int rx, int ry) {
  double a = std::atan2(-static_cast<double>(dy) * std::max(rx, 1),
                        static_cast<double>(dx) * std::max(ry, 1)) *
             180 / std::numbers::pi;
  return a < 0 ? a + 360 : a;
}

// Whether `a` lies on the arc from `start` counterclockwise to `end`.
static bool on_arc(double a, int start, int end) {
  if (start == end) return false;
  if (end - start >= 360 || start - end >= 360) return true;
  int s = (start % 360 + 360) % 360;
  int e = (end % 360 + 360) % 360;
  if (s == e) return true;
  return s < e ? a >= s && a <= e : a >= s || a <= e;
}

// Each pixel of the whole ellipse once, as visit(dx, dy, steep) from the centre.
template <typename Visit>
static void whole(int rx, int ry, Visit visit) {
  quarter(rx, ry, [&](int x, int y, bool steep) {
    visit(x, y, steep);
    if (x) visit(-x, y, steep);
    if (y) visit(x, -y, steep);
    if (x && y) visit(-x, -y, steep);
  });
}

void draw_arc(Screen& screen, const Pen& pen, Point centre, int start, int end, int rx, int ry) {
  // A thick arc is three pixels across the curve: side by side where it is steep, one above
  // the other where it is flat.
  int spread = pen.thickness >= 3 ? 1 : 0;
  whole(rx, ry, [&](int dx, int dy, bool steep) {
    if (!on_arc(angle_of(dx, dy, rx, ry), start, end)) return;
    for (int side = -spread; side <= spread; ++side) {
      plot(screen, pen, centre.x + dx + (steep ? side : 0), centre.y + dy + (steep ? 0 : side),
           pen.colour);
    }
  });
}

// For each row of the ellipse, from -ry to ry, how far it reaches either side.
static std::vector<int> half_widths(int rx, int ry) {
  std::vector<int> widths(static_cast<std::size_t>(ry) + 1, 0);
  quarter(rx, ry, [&](int x, int y, bool) {
    int& w = widths[static_cast<std::size_t>(y)];
    w = std::max(w, x);
  });
  return widths;
}

// A one-pixel bar: a pixel of the fill pattern.
static void fill_pixel(Screen& screen, const Pen& pen, int x, int y) {
  fill_bar(screen, pen, {x, y}, {x, y});
}

void fill_ellipse(Screen& screen, const Pen& pen, Point centre, int rx, int ry) {
  std::vector<int> widths = half_widths(rx, ry);
  for (int dy = -ry; dy <= ry; ++dy) {
    int w = widths[static_cast<std::size_t>(std::abs(dy))];
    fill_bar(screen, pen, {centre.x - w, centre.y + dy}, {centre.x + w, centre.y + dy});
  }
}

void fill_slice(Screen& screen, const Pen& pen, Point centre, int start, int end, int rx, int ry) {
  std::vector<int> widths = half_widths(rx, ry);
  const Rect& v = pen.viewport;
  int top = std::max(-ry, -centre.y);
  int bottom = std::min(ry, v.y1 - v.y0 - centre.y);
  for (int dy = top; dy <= bottom; ++dy) {
    int w = widths[static_cast<std::size_t>(std::abs(dy))];
    int left = std::max(-w, -centre.x);
    int right = std::min(w, v.x1 - v.x0 - centre.x);
    for (int dx = left; dx <= right; ++dx) {
      if (on_arc(angle_of(dx, dy, rx, ry), start, end) || (dx == 0 && dy == 0)) {
        fill_pixel(screen, pen, centre.x + dx, centre.y + dy);
      }
    }
  }
}

Point ellipse_point(Point centre, int angle, int rx, int ry) {
  double radians = angle * std::numbers::pi / 180;
  return {centre.x + static_cast<int>(std::lround(rx * std::cos(radians))),
          centre.y - static_cast<int>(std::lround(ry * std::sin(radians)))};
}

}  // namespace zux::rip2png
