// The stem of an output's name, by one rule for the converter and ansiflat: zux writes
// STEM.RIP, and ansiflat names its files after the same stem.
#pragma once

#include <string>
#include <string_view>

namespace zux {

// What the converter's output name ends with.
constexpr std::string_view RIP_SUFFIX = ".RIP";

// The input path up to the first dot of its file-name part (after the last "/", "\" or ":"):
// "C:\V1.5\LOGO.TXT.ANS" gives "C:\V1.5\LOGO".
std::string output_stem(std::string_view input_path);

}  // namespace zux
