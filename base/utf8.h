// UTF-8, the form of the programs' file names and messages: how long a character is from its
// first byte, for the Windows name conversion (utf8_paths_windows.cpp) and the 8.3 cut of a name
// that must not split a character (folder/names.cpp).
#pragma once

#include <cstddef>

namespace zux {

// The bytes of the UTF-8 character that begins with `lead`: 1 to 4, or 0 for a byte that begins
// none (a continuation byte, the lead of an overlong form, or of a character beyond U+10FFFF).
constexpr std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace zux
