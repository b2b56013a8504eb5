#include "fuzz/rip2png_check.h"

#include <algorithm>

#include "rip2png/render.h"

namespace zux::rip2png {

static bool printable_line(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
}

static std::string fault_from(Start start, std::string_view input) {
  Renderer first = start_renderer(start);
  render_rip(first, input);
  auto slot = [](uint8_t index) { return index >= PALETTE_SIZE; };
  if (std::any_of(first.screen.pixels.begin(), first.screen.pixels.end(), slot)) {
    return "a pixel outside the 16 palette slots";
  }
  if (!printable_line(summarize(first.report)))
    return "the summary holds a byte that is not printable";
  return "";
}

std::string drawing_fault(std::string_view input) {
  std::string fault = fault_from(Start::CLEAN, input);
  if (fault.empty()) fault = fault_from(Start::HOSTILE, input);
  return fault;
}

}  // namespace zux::rip2png
