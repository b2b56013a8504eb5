#include <cstring>

#include "rip/rip.h"

namespace zux {

namespace {

// Writes the command, its fixed characters and then the index as a code, when the index
// differs from the last one written. The command is made either way, and rip_put_if keeps it
// without a branch on the change, which the art's colours decide.
template <std::size_t N>
void write_if_changed(RipStream& rip, const char (&prefix)[N], uint8_t index, uint8_t& last) {
  bool changed = index != last;
  char command[N + 1];
  std::memcpy(command, prefix, N - 1);
  put_meganum(index, command + N - 1);
  rip_put_if(rip, command, sizeof command, changed);
  rip.line_charge += CHARGE_COLOR * changed;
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
