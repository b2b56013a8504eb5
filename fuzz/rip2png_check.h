// What rip2png promises of any bytes drawn as a RIP file: it draws them without fault, from a
// clean screen and from a hostile one whose terminal holds the same bytes as its own icon and
// stroke font files and a scene that plays itself, every pixel one of the 16 palette slots,
// and a summary that stays on one printable line.
#pragma once

#include <string>
#include <string_view>

namespace zux::rip2png {

// Empty when the promises hold, otherwise which one broke.
std::string drawing_fault(std::string_view input);

}  // namespace zux::rip2png
