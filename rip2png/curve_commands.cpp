// The commands that draw circles, ellipses, their arcs and their pie slices.
#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

// |C x y radius: round on the EGA screen, so less tall than wide in pixels.
Outcome draw_circle(Renderer& r, std::string_view args) {
  int v[3] = {};
  if (!read_meganums(args, 3, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_arc(r.screen, r.state.pen, {v[0], v[1]}, 0, 360, v[2], circle_height(v[2]));
  return Outcome::DONE;
}

// |O and |V x y start end rx ry: an arc of the ellipse.
Outcome draw_oval(Renderer& r, std::string_view args) {
  int v[6] = {};
  if (!read_meganums(args, 6, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_arc(r.screen, r.state.pen, {v[0], v[1]}, v[2], v[3], v[4], v[5]);
  return Outcome::DONE;
}

// |o x y rx ry: the inside in the fill pattern, the outline in the drawing colour.
Outcome draw_filled_oval(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  fill_ellipse(r.screen, r.state.pen, {v[0], v[1]}, v[2], v[3]);
  draw_arc(r.screen, r.state.pen, {v[0], v[1]}, 0, 360, v[2], v[3]);
  return Outcome::DONE;
}

// |A x y start end radius: an arc of the circle.
Outcome draw_circle_arc(Renderer& r, std::string_view args) {
  int v[5] = {};
  if (!read_meganums(args, 5, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_arc(r.screen, r.state.pen, {v[0], v[1]}, v[2], v[3], v[4], circle_height(v[4]));
  return Outcome::DONE;
}

// A slice: filled, then its arc and the two sides to the centre, solid whatever the line
// style.
static void draw_slice(Renderer& r, Point centre, int start, int end, int rx, int ry) {
  if (start == end) return;
  Pen pen = r.state.pen;
  pen.line_pattern = SOLID_LINE;
  fill_slice(r.screen, pen, centre, start, end, rx, ry);
  draw_arc(r.screen, pen, centre, start, end, rx, ry);
  draw_line(r.screen, pen, centre, ellipse_point(centre, start, rx, ry));
  draw_line(r.screen, pen, centre, ellipse_point(centre, end, rx, ry));
}

Outcome draw_pie(Renderer& r, std::string_view args) {
  int v[5] = {};
  if (!read_meganums(args, 5, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_slice(r, {v[0], v[1]}, v[2], v[3], v[4], circle_height(v[4]));
  return Outcome::DONE;
}

Outcome draw_oval_pie(Renderer& r, std::string_view args) {
  int v[6] = {};
  if (!read_meganums(args, 6, 2, v)) return Outcome::BAD_ARGUMENTS;
  draw_slice(r, {v[0], v[1]}, v[2], v[3], v[4], v[5]);
  return Outcome::DONE;
}

}  // namespace zux::rip2png
