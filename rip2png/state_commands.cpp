// The commands that set the drawing state: colours and the palette, the write mode, line and
// fill styles, the viewport and the current position.
#include <algorithm>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

static bool is_colour(int value) {
  return value >= 0 && value < PALETTE_SIZE;
}

// The EGA colour numbers of the default palette, which |* restores.
constexpr int DEFAULT_EGA_COLOURS[PALETTE_SIZE] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                   56, 57, 58, 59, 60, 61, 62, 63};

// BGI's eleven fill patterns after the background fill, in the order of their numbers.
constexpr FillPattern FILL_PATTERNS[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // background
    SOLID_FILL,
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // light hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaving lines
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

// The line styles before the user's own: solid, dotted, centred and dashed.
constexpr uint16_t LINE_PATTERNS[] = {0xFFFF, 0x3333, 0x1E3F, 0x1F1F};
constexpr int USER_LINE = 4;

// |c colour: files write it with one digit or two.
Outcome set_colour(Renderer& r, std::string_view args) {
  int colour = 0;
  if (!read_short_meganum(args, 2, colour) || !is_colour(colour)) return Outcome::BAD_ARGUMENTS;
  r.state.pen.colour = static_cast<uint8_t>(colour);
  return Outcome::DONE;
}

// |Q: sixteen EGA colour numbers, 0 to 63, one for each palette slot.
Outcome set_palette(Renderer& r, std::string_view args) {
  int values[PALETTE_SIZE] = {};
  if (!read_meganums(args, PALETTE_SIZE, 2, values)) return Outcome::BAD_ARGUMENTS;
  if (std::any_of(values, values + PALETTE_SIZE, [](int v) { return v > 63; })) {
    return Outcome::BAD_ARGUMENTS;
  }
  for (int i = 0; i < PALETTE_SIZE; ++i)
    r.screen.colours[static_cast<std::size_t>(i)] = ega64_colour(values[i]);
  return Outcome::DONE;
}

// |a slot value.
Outcome set_one_palette(Renderer& r, std::string_view args) {
  int v[2] = {};
  if (!read_meganums(args, 2, 2, v) || !is_colour(v[0]) || v[1] > 63) return Outcome::BAD_ARGUMENTS;
  r.screen.colours[static_cast<std::size_t>(v[0])] = ega64_colour(v[1]);
  return Outcome::DONE;
}

// |W mode: 0 copies, 1 XORs.
Outcome set_write_mode(Renderer& r, std::string_view args) {
  int mode = 0;
  if (!read_short_meganum(args, 2, mode) || mode > 1) return Outcome::BAD_ARGUMENTS;
  r.state.pen.xor_mode = mode == 1;
  return Outcome::DONE;
}

// A user's line pattern runs from its lowest bit as SyncTERM draws it, though the protocol
// document puts the top bit first; rip2png draws what callers see.
static uint16_t reversed_bits(uint16_t bits) {
  uint16_t reversed = 0;
  for (int i = 0; i < 16; ++i) reversed = static_cast<uint16_t>(reversed << 1 | (bits >> i & 1));
  return reversed;
}

// |= style user_pattern thickness.
Outcome set_line_style(Renderer& r, std::string_view args) {
  int style = 0;
  int pattern = 0;
  int thickness = 0;
  if (!read_meganums(args, 1, 2, &style) || !read_meganums(args.substr(2), 1, 4, &pattern) ||
      !read_meganums(args.substr(6), 1, 2, &thickness) || style > USER_LINE) {
    return Outcome::BAD_ARGUMENTS;
  }
  r.state.pen.line_pattern =
      style == USER_LINE ? reversed_bits(static_cast<uint16_t>(pattern)) : LINE_PATTERNS[style];
  r.state.pen.thickness = thickness >= 3 ? 3 : 1;
  return Outcome::DONE;
}

// |S pattern colour.
Outcome set_fill_style(Renderer& r, std::string_view args) {
  int v[2] = {};
  constexpr int PATTERNS = sizeof FILL_PATTERNS / sizeof FILL_PATTERNS[0];
  if (!read_meganums(args, 2, 2, v) || !is_colour(v[1]) || v[0] >= PATTERNS) {
    return Outcome::BAD_ARGUMENTS;
  }
  r.state.pen.fill = FILL_PATTERNS[v[0]];
  r.state.pen.fill_colour = static_cast<uint8_t>(v[1]);
  return Outcome::DONE;
}

// |s row1 .. row8 colour: the user's own pattern.
Outcome set_fill_pattern(Renderer& r, std::string_view args) {
  int v[9] = {};
  if (!read_meganums(args, 9, 2, v) || !is_colour(v[8])) return Outcome::BAD_ARGUMENTS;
  for (std::size_t i = 0; i < 8; ++i) r.state.pen.fill[i] = static_cast<uint8_t>(v[i]);
  r.state.pen.fill_colour = static_cast<uint8_t>(v[8]);
  return Outcome::DONE;
}

// |v x0 y0 x1 y1: corners on the screen, inclusive. All zero turns drawing off, which
// rip2png shows as a viewport of no pixel.
Outcome set_viewport(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  Rect port{v[0], v[1], std::min(v[2], SCREEN_WIDTH - 1), std::min(v[3], SCREEN_HEIGHT - 1)};
  if (port.x0 > port.x1 || port.y0 > port.y1) return Outcome::BAD_ARGUMENTS;
  if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) port = Rect{0, 0, -1, -1};
  r.state.pen.viewport = port;
  r.state.position = {0, 0};
  return Outcome::DONE;
}

Outcome move_to(Renderer& r, std::string_view args) {
  int v[2] = {};
  if (!read_meganums(args, 2, 2, v)) return Outcome::BAD_ARGUMENTS;
  r.state.position = {v[0], v[1]};
  return Outcome::DONE;
}

static void restore_palette(Screen& screen) {
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    screen.colours[static_cast<std::size_t>(i)] = ega64_colour(DEFAULT_EGA_COLOURS[i]);
  }
}

// |*: the whole screen for text and graphics, cleared, the fields and the clipboard gone
// and the default palette back. Plain text after it is bright white on black (bold on), as a
// RIP terminal draws it.
Outcome reset_windows(Renderer& r, std::string_view) {
  r.state.window = TextWindow{};
  r.ansi.attribute = TextAttribute{.fg = TEXT_FG | 8, .bold = true};
  r.state.pen.viewport = Pen{}.viewport;
  r.state.position = {0, 0};
  fill_rect(r.screen, Rect{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, 0);
  restore_palette(r.screen);
  r.fields.clear();
  r.clipboard = Clipboard{};
  return Outcome::DONE;
}

// |E: the viewport cleared to black.
Outcome erase_view(Renderer& r, std::string_view) {
  fill_rect(r.screen, r.state.pen.viewport, 0);
  return Outcome::DONE;
}

Outcome draw_nothing(Renderer&, std::string_view) {
  return Outcome::DONE;
}

}  // namespace zux::rip2png
