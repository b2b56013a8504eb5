#include <array>

#include "rip/rip.h"

namespace zux {

// Every MegaNum, most significant digit first, so that encoding one is a lookup.
static constexpr auto MEGANUMS = [] {
  constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::array<std::array<char, 2>, 36 * 36> table{};
  for (int v = 0; v < 36 * 36; ++v) table[v] = {digits[v / 36], digits[v % 36]};
  return table;
}();

char* to_meganum(int32_t value, char buf[3]) {
  if (value < 0 || value >= 36 * 36) return nullptr;
  buf[0] = MEGANUMS[value][0];
  buf[1] = MEGANUMS[value][1];
  buf[2] = '\0';
  return buf;
}

}  // namespace zux
