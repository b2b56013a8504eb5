// The pen: the SGR state that the terminal draws glyphs with, set by SGR (ESC[...m) and by
// PabloDraw's 24-bit colours (ESC[...t). Colours beyond the sixteen, from the xterm table of
// 256 or in 24 bits, become the nearest of the sixteen (base/palette.h), and the pen keeps
// them as the art gives them too (Pen::fg_rgb, Pen::bg_rgb), for the art's own cells.
#include <algorithm>

#include "art/art.h"

namespace zux::flat {

namespace {

// Sets the foreground or background to colour 0..7, bright or not, in place of any 24-bit
// one or any colour beyond the sixteen as the art gave it.
void set_foreground(Pen& pen, int colour, bool bright) {
  pen.fg = static_cast<uint8_t>(colour);
  pen.bright_fg = bright;
  pen.true_fg = NO_COLOUR;
  pen.fg_rgb = NO_RGB;
}

void set_background(Pen& pen, int colour, bool bright) {
  pen.bg = static_cast<uint8_t>(colour);
  pen.bright_bg = bright;
  pen.true_bg = NO_COLOUR;
  pen.bg_rgb = NO_RGB;
}

// Applies one SGR value to the pen; a value it does not know changes nothing.
void set_rendition(Pen& pen, int value) {
  if (value >= 30 && value <= 37) set_foreground(pen, value - 30, false);
  if (value >= 40 && value <= 47) set_background(pen, value - 40, false);
  if (value >= 90 && value <= 97) set_foreground(pen, value - 90, true);
  if (value >= 100 && value <= 107) set_background(pen, value - 100, true);
  switch (value) {
    case 0: pen = Pen{}; break;
    case 1:
      pen.bold = true;
      if (pen.true_fg != NO_COLOUR) pen.fg_rgb = NO_RGB;
      pen.true_fg = NO_COLOUR;
      break;
    case 2:  // faint: shown as normal intensity
    case 21:
    case 22: pen.bold = false; break;
    case 5: pen.blink = true; break;
    case 25: pen.blink = false; break;
    case 7: pen.reverse = true; break;
    case 27: pen.reverse = false; break;
    case 8: pen.conceal = true; break;
    case 39: set_foreground(pen, 7, false); break;
    case 49: set_background(pen, BLACK, false); break;
    default: break;
  }
}

constexpr int CHANNEL_MAX = 255;

// 0xRRGGBB of three channels 0..CHANNEL_MAX.
uint32_t rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// The xterm table of 256 colours: the sixteen, a 6x6x6 cube, then 24 greys.
constexpr int CUBE_FIRST = 16;
constexpr int GREY_FIRST = 232;
constexpr int TABLE_SIZE = 256;
constexpr int CUBE_SIDE = 6;
constexpr int CUBE_LEVELS[CUBE_SIDE] = {0, 95, 135, 175, 215, 255};
constexpr int GREY_BASE = 8;
constexpr int GREY_STEP = 10;

// The 0xRRGGBB of colour `index` of the table, from CUBE_FIRST on.
uint32_t indexed_rgb(int index) {
  if (index >= GREY_FIRST) {
    int grey = GREY_BASE + GREY_STEP * (index - GREY_FIRST);
    return rgb(grey, grey, grey);
  }
  int k = index - CUBE_FIRST;
  return rgb(CUBE_LEVELS[k / (CUBE_SIDE * CUBE_SIDE)], CUBE_LEVELS[k / CUBE_SIDE % CUBE_SIDE],
             CUBE_LEVELS[k % CUBE_SIDE]);
}

// Sets colour 0..15 as the foreground, as SGR 30-37 or 90-97 would, or as the background, as
// 40-47 or 100-107 would.
void set_colour(Pen& pen, bool background, uint8_t colour) {
  auto set = background ? set_background : set_foreground;
  set(pen, colour & ~BRIGHT, (colour & BRIGHT) != 0);
}

// The colour of the three parameters from `first`, red first, each at most CHANNEL_MAX.
uint32_t rgb_params(const Params& p, int first) {
  auto channel = [&](int i) { return std::min(param(p, first + i, 0), CHANNEL_MAX); };
  return rgb(channel(0), channel(1), channel(2));
}

// SGR 38 (foreground) and 48 (background) take the values after them, 5;N for colour N of
// the xterm table or 2;R;G;B for a 24-bit colour, and those values are not read as SGR values
// themselves. extended_colour sets the pen to the nearest of the sixteen when all the values
// are there, keeping a colour beyond the sixteen as the art gives it (Pen::fg_rgb, bg_rgb),
// and returns how many values follow the 38 or 48.
constexpr int EXTENDED_FG = 38;
constexpr int EXTENDED_BG = 48;
constexpr int INDEXED = 5;
constexpr int DIRECT = 2;

int extended_colour(Pen& pen, Notes& notes, const Params& p, int i) {
  int form = param(p, i + 1, -1);
  int values = form == INDEXED ? 2 : form == DIRECT ? 4 : 0;
  if (values == 0 || i + values >= p.count) return values;
  int index = param(p, i + 2, 0);
  if (form == INDEXED && index >= TABLE_SIZE) return values;
  bool background = param(p, i, 0) == EXTENDED_BG;
  ++notes.extended_colour;
  if (form == INDEXED && index < CUBE_FIRST) {
    set_colour(pen, background, static_cast<uint8_t>(index));
    return values;
  }
  uint32_t colour = form == INDEXED ? indexed_rgb(index) : rgb_params(p, i + 2);
  set_colour(pen, background, nearest_colour(colour));
  (background ? pen.bg_rgb : pen.fg_rgb) = colour;
  return values;
}

// PabloDraw's 24-bit colours: ESC[0;R;G;Bt the background, ESC[1;R;G;Bt the foreground, as
// ansilove reads them too; the pen keeps the colour as given beside the nearest of the sixteen.
enum TrueColourLayer { TRUE_BACKGROUND = 0, TRUE_FOREGROUND = 1 };
constexpr int TRUE_COLOUR_VALUES = 4;

}  // namespace

void select_rendition(Pen& pen, Notes& notes, const Params& p) {
  if (p.count == 0) set_rendition(pen, 0);
  for (int i = 0; i < p.count; ++i) {
    int value = param(p, i, 0);
    if (value == EXTENDED_FG || value == EXTENDED_BG) {
      i += extended_colour(pen, notes, p, i);
      continue;
    }
    if ((value >= 90 && value <= 97) || (value >= 100 && value <= 107)) ++notes.bright_forms;
    set_rendition(pen, value);
  }
}

void true_colour(Pen& pen, Notes& notes, const Params& p) {
  int layer = param(p, 0, -1);
  if ((layer != TRUE_BACKGROUND && layer != TRUE_FOREGROUND) || p.count < TRUE_COLOUR_VALUES)
    return;
  uint32_t colour = rgb_params(p, 1);
  bool background = layer == TRUE_BACKGROUND;
  (background ? pen.true_bg : pen.true_fg) = nearest_colour(colour);
  (background ? pen.bg_rgb : pen.fg_rgb) = colour;
  ++notes.true_colour;
}

Cell pen_cell(const Pen& p, bool ice) {
  uint8_t fg = p.reverse ? p.bg : p.fg;
  uint8_t bg = p.reverse ? p.fg : p.bg;
  if (p.bold || p.bright_fg) fg |= BRIGHT;
  if (p.bright_bg || (p.blink && ice)) bg |= BRIGHT;
  if (p.true_fg != NO_COLOUR) (p.reverse ? bg : fg) = static_cast<uint8_t>(p.true_fg);
  if (p.true_bg != NO_COLOUR) (p.reverse ? fg : bg) = static_cast<uint8_t>(p.true_bg);
  uint32_t fg_rgb = p.reverse ? p.bg_rgb : p.fg_rgb;
  uint32_t bg_rgb = p.reverse ? p.fg_rgb : p.bg_rgb;
  if (p.conceal) {
    fg = bg;
    fg_rgb = bg_rgb;
  }
  return Cell{' ', fg, bg, p.blink && !ice, fg_rgb, bg_rgb};
}

}  // namespace zux::flat
