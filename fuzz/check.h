// The promises a conversion keeps whatever bytes it is given, checked on one input.
#pragma once

#include <string>
#include <string_view>

namespace zux {

// Converts the input in memory and returns what broke, or an empty string when the RIP
// bytes, the status and the console text are as promised.
std::string conversion_fault(std::string_view input);

}  // namespace zux
