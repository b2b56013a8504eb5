#include "rip2png/input_check.h"

namespace zux::rip2png {

// An ANSI file says what it is by its escape sequences.
constexpr std::string_view ANSI_SEQUENCE = "\x1B[";

std::string nothing_to_draw(std::string_view bytes, const RenderReport& report) {
  if (report.commands > 0) return "";
  if (bytes.empty()) return "empty: no RIP command to draw";
  if (bytes.find(ANSI_SEQUENCE) != std::string_view::npos) {
    return "an ANSI file, not a RIP file: no RIP command in it (ansiflat --rip converts it)";
  }
  return "not a RIP file: no RIP command in it";
}

}  // namespace zux::rip2png
