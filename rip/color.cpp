#include <cstring>

#include "rip/rip.h"

namespace zux {

namespace {

// Writes the command, its fixed characters and then the index as a code, when the index
// differs from the last one written. The command is made in the buffer either way and kept
// without a branch on the change, which the art's colours decide, as rip_put_if keeps bytes.
template <std::size_t N>
void write_if_changed(RipStream& rip, const char (&prefix)[N], uint8_t index, uint8_t& last) {
  constexpr std::size_t SIZE = N - 1 + 2;  // the prefix without its NUL, then the code
  bool changed = index != last;
  char* command = rip_room(rip, SIZE);
  std::memcpy(command, prefix, N - 1);
  put_meganum(index, command + N - 1);
  rip.used += SIZE * changed;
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
