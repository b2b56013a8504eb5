// The screen as it is saved: enlarged by whole pixels and, on request, stretched to the 4:3
// shape of an EGA monitor.
#pragma once

#include <cstdint>
#include <vector>

#include "rip2png/screen.h"

namespace zux::rip2png {

// An EGA monitor showed the 350 rows over the height of 480 square pixels.
constexpr int ASPECT_HEIGHT = 480;
constexpr int MAX_SCALE = 8;

// Palette indices, rows top to bottom.
struct Picture {
  int width = SCREEN_WIDTH;
  int height = SCREEN_HEIGHT;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  Colours colours = EGA_PALETTE;  // the screen's palette when it was taken
};

// The screen row shown on row `row` of a picture `height` rows high: the row under the centre
// of that picture row. A height of 350 * N repeats every screen row N times; 480 gives each
// screen row one or two picture rows.
int screen_row(int row, int height);

// Each screen pixel becomes scale by scale pixels (scale 1 to MAX_SCALE); with `aspect` the
// picture is ASPECT_HEIGHT * scale rows high instead of SCREEN_HEIGHT * scale.
Picture make_picture(const Screen& screen, int scale, bool aspect);

}  // namespace zux::rip2png
