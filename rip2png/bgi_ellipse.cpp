// Ellipses as BGI draws them: the midpoint ellipse, mirrored into its four quarters, with
// arcs keeping the pixels whose angle lies between the two given ones, counterclockwise.
#include <algorithm>
#include <array>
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

// The angles of the arc from `start` counterclockwise to `end`: none, all, those from s to
// e, or, when the arc crosses 0 degrees, those from s and those up to e.
struct ArcRange {
  enum Kind { NONE, ALL, BETWEEN, ACROSS_ZERO } kind = NONE;
  int s = 0;
  int e = 0;
};

static ArcRange arc_range(int start, int end) {
  if (start == end) return {};
  if (end - start >= 360 || start - end >= 360) return {ArcRange::ALL};
  int s = (start % 360 + 360) % 360;
  int e = (end % 360 + 360) % 360;
  if (s == e) return {ArcRange::ALL};
  return {s < e ? ArcRange::BETWEEN : ArcRange::ACROSS_ZERO, s, e};
}

// Whether `a` lies on the arc.
static bool on_arc(double a, const ArcRange& arc) {
  switch (arc.kind) {
    case ArcRange::NONE: return false;
    case ArcRange::ALL: return true;
    case ArcRange::BETWEEN: return a >= arc.s && a <= arc.e;
    case ArcRange::ACROSS_ZERO: return a >= arc.s || a <= arc.e;
  }
  return false;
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
  ArcRange arc = arc_range(start, end);
  whole(rx, ry, [&](int dx, int dy, bool steep) {
    if (!on_arc(angle_of(dx, dy, rx, ry), arc)) return;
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

// The pixels left to right of a row, as [lo, hi]: none when lo > hi.
struct Span {
  int lo = 0;
  int hi = -1;
};

// Where on left..right `holds` is true, `holds` being true at one end of the row and false at
// the other, or the same all along: as a pixel's angle only grows or only shrinks along a row
// of the ellipse, whether it lies past an angle changes at most once, found by halving.
template <typename Holds>
static Span span_where(int left, int right, Holds holds) {
  bool at_left = holds(left);
  if (at_left == holds(right)) return at_left ? Span{left, right} : Span{};
  int lo = left;   // holds(lo) == at_left
  int hi = right;  // holds(hi) != at_left
  while (hi - lo > 1) {
    int mid = lo + (hi - lo) / 2;
    (holds(mid) == at_left ? lo : hi) = mid;
  }
  return at_left ? Span{left, lo} : Span{hi, right};
}

// The pixels of row dy, from left to right, whose angle lies on the arc: one span, or two at
// the row's ends when the arc crosses 0 degrees. The same pixels as asking each one, with a
// few angles a row rather than one a pixel.
static std::array<Span, 2> slice_row(const ArcRange& arc, int dy, int left, int right, int rx,
                                     int ry) {
  auto from_s = [&](int dx) { return angle_of(dx, dy, rx, ry) >= arc.s; };
  auto up_to_e = [&](int dx) { return angle_of(dx, dy, rx, ry) <= arc.e; };
  switch (arc.kind) {
    case ArcRange::NONE: return {};
    case ArcRange::ALL: return {Span{left, right}, Span{}};
    case ArcRange::BETWEEN: {
      Span a = span_where(left, right, from_s);
      Span b = span_where(left, right, up_to_e);
      return {Span{std::max(a.lo, b.lo), std::min(a.hi, b.hi)}, Span{}};
    }
    case ArcRange::ACROSS_ZERO:
      return {span_where(left, right, from_s), span_where(left, right, up_to_e)};
  }
  return {};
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
  ArcRange arc = arc_range(start, end);
  int top = std::max(-ry, -centre.y);
  int bottom = std::min(ry, v.y1 - v.y0 - centre.y);
  for (int dy = top; dy <= bottom; ++dy) {
    int w = widths[static_cast<std::size_t>(std::abs(dy))];
    int left = std::max(-w, -centre.x);
    int right = std::min(w, v.x1 - v.x0 - centre.x);
    if (left > right) continue;
    for (const Span& span : slice_row(arc, dy, left, right, rx, ry)) {
      if (span.lo <= span.hi) {
        fill_bar(screen, pen, {centre.x + span.lo, centre.y + dy},
                 {centre.x + span.hi, centre.y + dy});
      }
    }
    // The centre is always filled, as the slice's point.
    if (dy == 0 && left <= 0 && right >= 0) fill_bar(screen, pen, centre, centre);
  }
}

Point ellipse_point(Point centre, int angle, int rx, int ry) {
  double radians = angle * std::numbers::pi / 180;
  return {centre.x + static_cast<int>(std::lround(rx * std::cos(radians))),
          centre.y - static_cast<int>(std::lround(ry * std::sin(radians)))};
}

}  // namespace zux::rip2png
