// Buttons: |1B sets how they look, |1U draws one, with its special effects and label as
// SyncTERM draws them, and makes a mouse button a mouse field. An icon button's image is its
// icon file, given with --icons (icon_commands.cpp).
#include <algorithm>
#include <string>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

// The flags of |1B that rip2png draws.
enum ButtonFlag : int {
  CLIPBOARD_BUTTON = 1,
  CHISEL = 8,
  RECESS = 16,
  DROP_SHADOW = 32,
  ICON_BUTTON = 128,
  PLAIN_BUTTON = 256,
  BEVEL = 512,
  MOUSE_BUTTON = 1024,
  UNDERLINE_HOTKEY = 2048,
  SUNKEN = 32768,
};

static bool has(const ButtonStyle& style, int flag) {
  return (style.flags & flag) != 0;
}

static uint8_t slot(int value) {
  return static_cast<uint8_t>(value & 0x0F);
}

// |1B wid hgt orient flags:4 bevel dfore dback bright dark surface group flags2 underline
// corner reserved.
Outcome set_button_style(Renderer& r, std::string_view args) {
  int v[4] = {};
  int flags = 0;
  int c[10] = {};
  if (!read_meganums(args, 3, 2, v) || !read_meganums(args.substr(6), 1, 4, &flags) ||
      !read_meganums(args.substr(10), 10, 2, c)) {
    return Outcome::BAD_ARGUMENTS;
  }
  ButtonStyle& s = r.button;
  s = ButtonStyle{v[0],       v[1],       v[2],       flags,      c[0],       slot(c[1]),
                  slot(c[2]), slot(c[3]), slot(c[4]), slot(c[5]), slot(c[8]), slot(c[9])};
  return Outcome::DONE;
}

// One-pixel lines in a colour of their own, copied whatever the write mode.
struct Painter {
  Screen& screen;
  Pen pen;

  // A level or upright line (every line of a button is one), cut to the viewport first so
  // that a bevel as wide as a MegaNum allows costs no more than the screen holds.
  void line(Point a, Point b, uint8_t colour) {
    int w = pen.viewport.x1 - pen.viewport.x0;
    int h = pen.viewport.y1 - pen.viewport.y0;
    if (std::max(a.x, b.x) < 0 || std::min(a.x, b.x) > w || std::max(a.y, b.y) < 0 ||
        std::min(a.y, b.y) > h) {
      return;
    }
    pen.colour = colour;
    draw_line(screen, pen, {std::clamp(a.x, 0, w), std::clamp(a.y, 0, h)},
              {std::clamp(b.x, 0, w), std::clamp(b.y, 0, h)});
  }
  void dot(Point p, uint8_t colour) { plot(screen, pen, p.x, p.y, colour); }
  void bar(Rect box, uint8_t colour) {
    pen.fill = SOLID_FILL;
    pen.fill_colour = colour;
    fill_bar(screen, pen, {box.x0, box.y0}, {box.x1, box.y1});
  }
  // A frame one pixel wide: `light` on the top and left, `shade` on the bottom and right,
  // the corners in `corner`.
  void frame(Rect b, uint8_t light, uint8_t shade, uint8_t corner) {
    line({b.x0, b.y0}, {b.x1, b.y0}, light);
    line({b.x0, b.y0}, {b.x0, b.y1}, light);
    line({b.x0, b.y1}, {b.x1, b.y1}, shade);
    line({b.x1, b.y0}, {b.x1, b.y1}, shade);
    for (Point p : {Point{b.x0, b.y0}, Point{b.x1, b.y0}, Point{b.x0, b.y1}, Point{b.x1, b.y1}}) {
      dot(p, corner);
    }
  }
};

static Painter painter_of(Renderer& r) {
  Pen pen = r.state.pen;
  pen.xor_mode = false;
  pen.line_pattern = SOLID_LINE;
  pen.thickness = 1;
  return Painter{r.screen, pen};
}

static Rect grown(Rect b, int by) {
  return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

// The bevel, `size` pixels outside the image: bright above and left, dark below and right,
// its mitres in the corner colour.
static void draw_bevel(Painter& p, const ButtonStyle& s, Rect base) {
  // Rings farther out than the screen is wide lie off it whatever the button's place.
  for (int k = std::max(s.bevel - SCREEN_WIDTH - SCREEN_HEIGHT, 0); k < s.bevel; ++k) {
    Rect ring = grown(base, s.bevel - k);
    p.line({ring.x0, ring.y0}, {ring.x1, ring.y0}, s.bright);
    p.line({ring.x0, ring.y0}, {ring.x0, ring.y1}, s.bright);
    p.line({ring.x0, ring.y1}, {ring.x1, ring.y1}, s.dark);
    p.line({ring.x1, ring.y0}, {ring.x1, ring.y1}, s.dark);
    for (Point c : {Point{ring.x0, ring.y0}, Point{ring.x1, ring.y0}, Point{ring.x0, ring.y1},
                    Point{ring.x1, ring.y1}}) {
      p.dot(c, s.corner);
    }
  }
}

// How far in the chisel's groove lies, by the button's height (the protocol's table).
static Point chisel_inset(int height) {
  constexpr int TABLE[][3] = {{11, 1, 1},  {24, 3, 2},  {39, 4, 3},   {74, 6, 5},
                              {149, 7, 5}, {199, 8, 6}, {249, 10, 7}, {299, 11, 8}};
  for (const auto& row : TABLE) {
    if (height <= row[0]) return {row[1], row[2]};
  }
  return {13, 9};
}

static void draw_chisel(Painter& p, const ButtonStyle& s, Rect base) {
  Point in = chisel_inset(base.y1 - base.y0 + 1);
  Rect groove{base.x0 + in.x, base.y0 + in.y, base.x1 - in.x - 1, base.y1 - in.y - 1};
  Rect lit{groove.x0 + 1, groove.y0 + 1, groove.x1 + 1, groove.y1 + 1};
  p.frame(groove, s.dark, s.dark, s.dark);
  p.dot({lit.x1, groove.y0}, s.dark);  // the groove's top runs on to the light's right side
  p.frame(lit, s.bright, s.bright, s.bright);
}

// The button's image, a plain surface or the clipboard (an icon is put before), then its
// effects. Returns the outer corners, the bevel included.
static Rect draw_image(Renderer& r, Rect base) {
  const ButtonStyle& s = r.button;
  Painter p = painter_of(r);
  if (has(s, PLAIN_BUTTON)) p.bar(base, s.surface);
  if (has(s, CLIPBOARD_BUTTON)) paste_image(r, r.clipboard, {base.x0, base.y0}, 0);
  if (has(s, SUNKEN)) p.frame(base, s.dark, s.bright, s.corner);
  if (has(s, CHISEL)) draw_chisel(p, s, base);
  Rect outer = base;
  if (has(s, BEVEL)) {
    draw_bevel(p, s, base);
    outer = grown(base, s.bevel);
  }
  if (has(s, RECESS)) {
    p.frame(grown(outer, 1), 0, 0, 0);
    p.frame(grown(outer, 2), s.dark, s.bright, s.corner);
  }
  return outer;
}

// The label's top-left corner, beside the button as `orient` asks or in its middle; beside
// it to the left or right, SyncTERM puts it a pixel lower than the middle.
static Point label_at(const Renderer& r, Rect base, Rect outer, int width, int height) {
  Point centre{base.x0 + (base.x1 - base.x0 + 1 - width) / 2,
               base.y0 + (base.y1 - base.y0 + 1 - height) / 2};
  switch (r.button.orient) {
    case 0: return {centre.x, outer.y0 - 5 - height};
    case 1: return {outer.x0 - 8 - width, centre.y + 1};
    case 3: return {outer.x1 + 8, centre.y + 1};
    case 4: return {centre.x, outer.y1 + 2};
    default: return centre;
  }
}

// The label in its colour, over its drop shadow, with the hotkey's letter underlined.
static void draw_button_label(Renderer& r, Rect base, Rect outer, std::string_view label,
                              int hotkey) {
  const ButtonStyle& s = r.button;
  int width = text_width(r, label);
  int height = text_height(r);
  Point at = label_at(r, base, outer, width, height);
  if (has(s, DROP_SHADOW)) draw_label(r, {at.x + 1, at.y + 1}, label, s.shadow);
  draw_label(r, at, label, s.label);
  std::size_t key = label.find(static_cast<char>(hotkey));
  if (!has(s, UNDERLINE_HOTKEY) || key == std::string_view::npos) return;
  int from = at.x + text_width(r, label.substr(0, key));
  int to = at.x + text_width(r, label.substr(0, key + 1)) - 2;
  painter_of(r).line({from, at.y + height + 2}, {to, at.y + height + 2}, s.underline);
}

// The blocks of a button's text, split at "<>": icon, label, host command.
struct ButtonText {
  std::string_view icon;
  std::string_view label;
  std::string_view host;
};

static ButtonText split_text(std::string_view text) {
  ButtonText blocks;
  std::size_t first = text.find("<>");
  blocks.icon = text.substr(0, first);
  if (first == std::string_view::npos) return blocks;
  std::string_view rest = text.substr(first + 2);
  std::size_t second = rest.find("<>");
  blocks.label = rest.substr(0, second);
  if (second != std::string_view::npos) blocks.host = rest.substr(second + 2);
  return blocks;
}

// The image's corners: the style's fixed size, the clipboard's, or the button's own corners,
// the right and lower ones outside it.
static Rect base_of(const Renderer& r, const int* v) {
  const ButtonStyle& s = r.button;
  if (has(s, CLIPBOARD_BUTTON)) {
    return {v[0], v[1], v[0] + r.clipboard.width - 1, v[1] + r.clipboard.height - 1};
  }
  if (s.width > 0 && s.height > 0) return {v[0], v[1], v[0] + s.width - 1, v[1] + s.height - 1};
  return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]) - 1,
          std::max(v[1], v[3]) - 1};
}

// |1U x0 y0 x1 y1 hotkey flags:1 reserved:1 text.
Outcome draw_button(Renderer& r, std::string_view args) {
  int v[5] = {};
  constexpr std::size_t TEXT_AT = 4 * 2 + 2 + 1 + 1;
  if (!read_meganums(args, 5, 2, v) || args.size() < TEXT_AT) return Outcome::BAD_ARGUMENTS;
  ButtonText text = split_text(args.substr(TEXT_AT));
  Rect base =
      has(r.button, ICON_BUTTON) ? put_icon(r, text.icon, {v[0], v[1]}, 0, false) : base_of(r, v);
  Rect outer = draw_image(r, base);
  if (!text.label.empty()) draw_button_label(r, base, outer, text.label, v[4]);
  if (has(r.button, MOUSE_BUTTON)) {
    const Rect& port = r.state.pen.viewport;
    MouseField field;
    field.corners = {port.x0 + outer.x0, port.y0 + outer.y0, port.x0 + outer.x1,
                     port.y0 + outer.y1};
    field.invert = (r.button.flags & 2) != 0;
    field.text = std::string(text.host);
    r.fields.push_back(field);
  }
  return Outcome::DONE;
}

}  // namespace zux::rip2png
