/*
 * Turns base-36 text into ints, with the short form measuring its digits first and then going
 * through the fixed-width reader.
 */
#include "rip2png/meganum.h"

#include <algorithm>

namespace zux::rip2png {

int meganum_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

bool read_meganums(std::string_view args, int count, int width, int* out) {
  if (args.size() < static_cast<std::size_t>(count * width)) return false;
  for (int i = 0; i < count; ++i) {
    out[i] = 0;
    for (int d = 0; d < width; ++d) {
      int digit = meganum_digit(args[static_cast<std::size_t>(i * width + d)]);
      // The numbers before the bad digit are already in out, so its contents count only after
      // true.
      if (digit < 0) return false;
      // "1C" gives 1, then 1 * 36 + 12 = 48.
      out[i] = out[i] * 36 + digit;
    }
  }
  return true;
}

bool read_short_meganum(std::string_view args, int width, int& out) {
  auto digits =
      static_cast<int>(std::min<std::size_t>(args.size(), static_cast<std::size_t>(width)));
  if (digits == 0) return false;
  return read_meganums(args, 1, digits, &out);
}

}  // namespace zux::rip2png
