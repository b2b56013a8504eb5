// The promises a conversion keeps whatever bytes it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zux {

// A RIP file checked as it goes by, a piece at a time, so that no size is held whole.
struct RipCheck {
  uint64_t size = 0;
  uint64_t glyphs = 0;  // bytes from 0x80 up: text, since no command, number or header has one
  char last = 0;
  std::string head;   // the first bytes, as many as the header has
  std::string tail;   // the last bytes, as many as the trailer has
  std::string fault;  // the first line-end fault found
};

void check_rip_piece(RipCheck& check, std::string_view piece);

// What is wrong with the whole file: a line end that is not CR LF, no header, or no trailer
// where one is wanted. Empty when nothing is.
std::string rip_fault(const RipCheck& check, bool want_trailer);

// Converts the input in memory and returns what broke, or an empty string when the RIP
// bytes, the status and the console text are as promised.
std::string conversion_fault(std::string_view input);

}  // namespace zux
