// The commands that draw lines, outlines and fills: pixels, lines, rectangles, bars,
// polygons, polylines, beziers and the flood fill.
#include <algorithm>
#include <cmath>
#include <vector>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

static Point point_of(const int* v) {
  return {v[0], v[1]};
}

Outcome draw_pixel(Renderer& r, std::string_view args) {
  int v[2] = {};
  if (!read_meganums(args, 2, 2, v)) return Outcome::BAD_ARGUMENTS;
  plot(r.screen, r.state.pen, v[0], v[1], r.state.pen.colour);
  return Outcome::DONE;
}

Outcome draw_line_command(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_line(r.screen, r.state.pen, point_of(v), point_of(v + 2));
  return Outcome::DONE;
}

Outcome draw_rectangle_command(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_rectangle(r.screen, r.state.pen, point_of(v), point_of(v + 2));
  return Outcome::DONE;
}

Outcome draw_bar(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  fill_bar(r.screen, r.state.pen, point_of(v), point_of(v + 2));
  return Outcome::DONE;
}

// npoints then the points: false when the count is below `least` or the points are cut
// short.
static bool read_points(std::string_view args, std::size_t least, std::vector<Point>& points) {
  int count = 0;
  if (!read_meganums(args, 1, 2, &count) || static_cast<std::size_t>(count) < least) return false;
  std::vector<int> v(static_cast<std::size_t>(count) * 2);
  if (!read_meganums(args.substr(2), count * 2, 2, v.data())) return false;
  for (int i = 0; i < count; ++i) points.push_back(point_of(&v[static_cast<std::size_t>(i) * 2]));
  return true;
}

static void draw_lines(Renderer& r, const std::vector<Point>& points, bool closed) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    draw_line(r.screen, r.state.pen, points[i], points[i + 1]);
  }
  if (closed) draw_line(r.screen, r.state.pen, points.back(), points.front());
}

Outcome draw_polygon(Renderer& r, std::string_view args) {
  std::vector<Point> points;
  if (!read_points(args, 2, points)) return Outcome::BAD_ARGUMENTS;
  draw_lines(r, points, true);
  return Outcome::DONE;
}

// The inside in the fill pattern, then the outline in the drawing colour.
Outcome draw_filled_polygon(Renderer& r, std::string_view args) {
  std::vector<Point> points;
  if (!read_points(args, 2, points)) return Outcome::BAD_ARGUMENTS;
  fill_polygon(r.screen, r.state.pen, points);
  draw_lines(r, points, true);
  return Outcome::DONE;
}

Outcome draw_polyline(Renderer& r, std::string_view args) {
  std::vector<Point> points;
  if (!read_points(args, 2, points)) return Outcome::BAD_ARGUMENTS;
  draw_lines(r, points, false);
  return Outcome::DONE;
}

// The curve's point at t, 0 to 1, of the four control points.
static Point bezier_at(const int* v, double t) {
  double u = 1 - t;
  double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
  double x = 0;
  double y = 0;
  for (int i = 0; i < 4; ++i) {
    x += w[i] * v[2 * i];
    y += w[i] * v[2 * i + 1];
  }
  return {static_cast<int>(x), static_cast<int>(y)};  // cut towards zero, as SyncTERM does
}

// |Z x1 y1 .. x4 y4 count: `count` straight segments from the first point to the last.
Outcome draw_bezier(Renderer& r, std::string_view args) {
  int v[9] = {};
  if (!read_meganums(args, 9, 2, v) || v[8] < 1) return Outcome::BAD_ARGUMENTS;
  std::vector<Point> points;
  for (int i = 0; i <= v[8]; ++i) points.push_back(bezier_at(v, static_cast<double>(i) / v[8]));
  draw_lines(r, points, false);
  return Outcome::DONE;
}

Outcome draw_flood_fill(Renderer& r, std::string_view args) {
  int v[3] = {};
  if (!read_meganums(args, 3, 2, v) || v[2] >= PALETTE_SIZE) return Outcome::BAD_ARGUMENTS;
  flood_fill(r.screen, r.state.pen, point_of(v), static_cast<uint8_t>(v[2]));
  return Outcome::DONE;
}

}  // namespace zux::rip2png
