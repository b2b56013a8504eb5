#include <array>
#include <cstring>

#include "rip/rip.h"

namespace zux {

namespace {

// ANSI numbers red, green, blue as bits 0, 1, 2 of a colour; the RIP palette as bits 2, 1, 0.
constexpr int32_t palette_index(int32_t ansi_index) {
  return (ansi_index & 2) | (ansi_index & 1) << 2 | (ansi_index & 4) >> 2;
}

constexpr int32_t BRIGHT = 8;

using Code = std::array<char, 2>;

// The palette code of each of the eight ANSI colours, plus `offset`, as two MegaNum digits.
constexpr std::array<Code, 8> codes(int32_t offset) {
  std::array<Code, 8> table{};
  for (int32_t i = 0; i < 8; ++i) {
    int32_t v = palette_index(i) + offset;
    table[i] = {'0', static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10)};
  }
  return table;
}

constexpr auto NORMAL_CODES = codes(0);
constexpr auto BRIGHT_CODES = codes(BRIGHT);

// Writes the command, its fixed characters and then the code, when the code differs from the
// last one written.
template <std::size_t N>
void write_if_changed(RipStream& rip, const char (&prefix)[N], const char code[3], char last[3]) {
  if (std::memcmp(code, last, 2) != 0) {
    char command[N + 1];
    std::memcpy(command, prefix, N - 1);
    std::memcpy(command + N - 1, code, 2);
    rip_put(rip, command, sizeof command);
    rip.line_len += CHARGE_COLOR;
  }
  std::memcpy(last, code, 2);  // both keep their NUL
}

}  // namespace

void set_bg_color(RipStream& rip, ColorState& colors, int16_t bgcolor) {
  if (bgcolor >= 40 && bgcolor <= 47) std::memcpy(colors.bg_code, &NORMAL_CODES[bgcolor - 40], 2);
  write_if_changed(rip, "|S01", colors.bg_code, colors.bg_last);
}

void set_fg_color(RipStream& rip, ColorState& colors, int16_t attr, int16_t fgcolor) {
  const auto& column = attr == 1 ? BRIGHT_CODES : NORMAL_CODES;
  if (fgcolor >= 30 && fgcolor <= 37) std::memcpy(colors.fg_code, &column[fgcolor - 30], 2);
  write_if_changed(rip, "|c", colors.fg_code, colors.fg_last);
}

}  // namespace zux
