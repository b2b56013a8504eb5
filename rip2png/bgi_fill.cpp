// Pattern fills as BGI makes them: the pattern lies on the screen's own 8 by 8 grid, lit
// pixels in the fill colour and the others black; polygons by the even-odd rule, and the
// flood fill of an area up to a border colour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "rip2png/bgi.h"

namespace zux::rip2png {

// Fills x0..x1 of row y (viewport coordinates), clipped to the viewport, ignoring the write
// mode as BGI's fills do.
static void fill_span(Screen& screen, const Pen& pen, int x0, int x1, int y) {
  const Rect& v = pen.viewport;
  if (y < 0 || y > v.y1 - v.y0) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, v.x1 - v.x0);
  int row = v.y0 + y;
  uint8_t bits = pen.fill[static_cast<std::size_t>(row & 7)];
  uint8_t* line = &screen.pixels[static_cast<std::size_t>(row) * SCREEN_WIDTH];
  for (int x = v.x0 + x0; x <= v.x0 + x1; ++x) {
    line[x] = bits & (0x80 >> (x & 7)) ? pen.fill_colour : 0;
  }
}

void fill_bar(Screen& screen, const Pen& pen, Point a, Point b) {
  int top = std::max(std::min(a.y, b.y), 0);
  int bottom = std::min(std::max(a.y, b.y), pen.viewport.y1 - pen.viewport.y0);
  for (int y = top; y <= bottom; ++y)
    fill_span(screen, pen, std::min(a.x, b.x), std::max(a.x, b.x), y);
}

// Where the polygon's edges cross row y, sorted; an edge counts its upper end and not its
// lower one, so that a vertex between two edges is crossed once.
static void crossings(std::span<const Point> points, int y, std::vector<double>& xs) {
  xs.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point a = points[i];
    Point b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (y < a.y || y >= b.y) continue;
    xs.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
}

void fill_polygon(Screen& screen, const Pen& pen, std::span<const Point> points) {
  if (points.size() < 2) return;
  auto [low, high] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
  int top = std::max(low->y, 0);
  int bottom = std::min(high->y, pen.viewport.y1 - pen.viewport.y0);
  std::vector<double> xs;
  for (int y = top; y <= bottom; ++y) {
    crossings(points, y, xs);
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      fill_span(screen, pen, static_cast<int>(std::ceil(xs[i])),
                static_cast<int>(std::floor(xs[i + 1])), y);
    }
  }
}

// The area's pixels, found before any is painted, so that a pattern that puts the area's
// own colour back cannot make the fill run forever: one mark a screen pixel. Each run of a
// row is marked whole, and the rows above and below it get one seed a run.
static std::vector<uint8_t> flood_area(const Screen& screen, const Rect& v, Point seed,
                                       uint8_t border) {
  std::vector<uint8_t> inside(screen.pixels.size(), 0);
  auto open = [&](int x, int y) {
    std::size_t at = static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x);
    return !inside[at] && screen.pixels[at] != border;
  };
  std::vector<Point> todo{{v.x0 + seed.x, v.y0 + seed.y}};
  while (!todo.empty()) {
    Point p = todo.back();
    todo.pop_back();
    if (!open(p.x, p.y)) continue;
    int left = p.x;
    int right = p.x;
    while (left > v.x0 && open(left - 1, p.y)) --left;
    while (right < v.x1 && open(right + 1, p.y)) ++right;
    std::fill_n(inside.begin() + static_cast<std::ptrdiff_t>(p.y * SCREEN_WIDTH + left),
                right - left + 1, 1);
    for (int y : {p.y - 1, p.y + 1}) {
      if (y < v.y0 || y > v.y1) continue;
      for (int x = left; x <= right; ++x) {
        if (open(x, y) && (x == left || !open(x - 1, y))) todo.push_back({x, y});
      }
    }
  }
  return inside;
}

void flood_fill(Screen& screen, const Pen& pen, Point seed, uint8_t border) {
  const Rect& v = pen.viewport;
  if (seed.x < 0 || seed.y < 0 || seed.x > v.x1 - v.x0 || seed.y > v.y1 - v.y0) return;
  std::vector<uint8_t> inside = flood_area(screen, v, seed, border);
  for (std::size_t at = 0; at < inside.size(); ++at) {
    if (!inside[at]) continue;
    int x = static_cast<int>(at % SCREEN_WIDTH);
    int y = static_cast<int>(at / SCREEN_WIDTH);
    bool lit = pen.fill[static_cast<std::size_t>(y & 7)] & (0x80 >> (x & 7));
    screen.pixels[at] = lit ? pen.fill_colour : 0;
  }
}

}  // namespace zux::rip2png
