// The flattener's window as a picture: drawn cell by cell with rip2png's font and palette,
// the art's own cells with their colours beyond the sixteen too, and a screen as an RGB
// picture for comparing with other renderers' pictures. It needs rip2png's screen and font,
// not its PNG code, so the web page draws its grid panels with it.
#pragma once

#include <vector>

#include "flatten/flatten.h"
#include "rip2png/rgb_image.h"
#include "rip2png/screen.h"

namespace zux::flat {

// The window drawn cell by cell: each cell filled with its background and its glyph's lit
// pixels in its foreground.
rip2png::Screen draw_window(const std::vector<Cell>& window);

// The window drawn as draw_window draws it, except that a colour beyond the sixteen
// (Cell::fg_rgb, Cell::bg_rgb) is drawn as the art gives it, as a terminal of today shows it.
rip2png::RgbImage draw_art(const std::vector<Cell>& window);

// Returns the screen as an RGB picture in rip2png's palette.
rip2png::RgbImage screen_image(const rip2png::Screen& screen);

}  // namespace zux::flat
