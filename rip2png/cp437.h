// The Unicode code point of each CP437 byte, with the IBM graphic symbols for the control
// range, as a VGA text screen shows them.
#pragma once

#include <cstdint>

namespace zux::preview {

extern const uint16_t CP437_TO_UNICODE[256];

// A code point the console font lacks, and the one drawn in its place.
struct CodeFallback {
  uint16_t wanted = 0;
  uint16_t drawn = 0;
};

extern const CodeFallback CP437_FALLBACKS[7];

}  // namespace zux::preview
