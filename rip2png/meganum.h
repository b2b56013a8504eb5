// MegaNums, the base-36 numbers of RIP command arguments: digits 0-9 and A-Z.
#pragma once

#include <string_view>

namespace zux::rip2png {

// The value of one MegaNum digit, or -1 for a byte that is none.
int meganum_digit(char c);

// Reads `count` MegaNums of `width` digits each from the start of args; false when args is
// too short or holds a byte that is no digit.
bool read_meganums(std::string_view args, int count, int width, int* out);

// Reads a last argument of at most `width` digits, as files write a colour ("|cA" and
// "|c0A"); false when there is no digit or a byte that is none.
bool read_short_meganum(std::string_view args, int width, int& out);

}  // namespace zux::rip2png
