#include <cstring>

#include "rip/rip.h"

namespace zux {

// ANSI numbers red, green, blue as bits 0, 1, 2 of a colour; the RIP palette as bits 2, 1, 0.
static int32_t palette_index(int32_t ansi_index) {
  return (ansi_index & 2) | (ansi_index & 1) << 2 | (ansi_index & 4) >> 2;
}

static void set_code(char code[3], int32_t palette) {
  to_meganum(palette, code);
}

// Writes the command prefix and the code when the code differs from the last one written.
static void write_if_changed(RipStream& rip, std::string_view prefix, const char code[3],
                             char last[3]) {
  if (std::memcmp(code, last, 2) != 0) {
    rip_put(rip, prefix.data(), prefix.size());
    rip_put(rip, code, 2);
    rip.line_len += CHARGE_COLOR;
  }
  std::memcpy(last, code, 3);
}

void set_bg_color(RipStream& rip, ColorState& colors, int16_t bgcolor) {
  if (bgcolor >= 40 && bgcolor <= 47) set_code(colors.bg_code, palette_index(bgcolor - 40));
  write_if_changed(rip, "|S01", colors.bg_code, colors.bg_last);
}

void set_fg_color(RipStream& rip, ColorState& colors, int16_t attr, int16_t fgcolor) {
  int32_t bright = attr == 1 ? 8 : 0;
  if (fgcolor >= 30 && fgcolor <= 37)
    set_code(colors.fg_code, palette_index(fgcolor - 30) + bright);
  write_if_changed(rip, "|c", colors.fg_code, colors.fg_last);
}

}  // namespace zux
