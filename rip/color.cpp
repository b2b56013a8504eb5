#include <cstring>

#include "rip/rip.h"

namespace zux {

namespace {

// Writes the command, its fixed characters and then the index as a code, when the index
// differs from the last one written.
template <std::size_t N>
void write_if_changed(RipStream& rip, const char (&prefix)[N], uint8_t index, uint8_t& last) {
  if (index != last) {
    char command[N + 1];
    std::memcpy(command, prefix, N - 1);
    put_meganum(index, command + N - 1);
    rip_put(rip, command, sizeof command);
    rip.line_charge += CHARGE_COLOR;
  }
  last = index;
}

}  // namespace

void set_fill_color(RipStream& rip, ColorState& colors, uint8_t palette_index) {
  write_if_changed(rip, "|S01", palette_index, colors.fill_last);
}

void set_draw_color(RipStream& rip, ColorState& colors, uint8_t palette_index) {
  write_if_changed(rip, "|c", palette_index, colors.draw_last);
}

}  // namespace zux
