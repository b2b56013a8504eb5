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

bool put_meganum(int32_t value, char* out) {
  if (value < 0 || value >= 36 * 36) return false;
  std::memcpy(out, MEGANUMS[static_cast<std::size_t>(value)].data(), 2);
  return true;
}

}  // namespace zux
