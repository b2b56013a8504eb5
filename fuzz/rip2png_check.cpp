#include "fuzz/rip2png_check.h"

#include <algorithm>
#include <string_view>

#include "rip2png/chr_font.h"
#include "rip2png/render.h"

namespace zux::rip2png {

static bool printable_line(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
}

// A scene that changes the drawing state and plays itself twice over, up to the bound.
constexpr std::string_view ENDLESS_SCENE =
    "!|c0D|S0509|W01|v0A0A9A9A|mXX00|X0000\r\n!|1R00000000FUZZ\r\n!|1R00000000FUZZ\r\n";

// The terminal's own files: an icon and the first stroke font made of the same bytes, where
// they read as one, and a scene that |1R00000000FUZZ plays. The scene is not the input
// itself, which the file's own commands already are, as an input playing itself at every
// bound would take most of the fuzzer's time.
static void give_own_files(Renderer& r, std::string_view input) {
  r.icon_folder["FUZZ.ICN"] = std::string(input);
  r.icon_folder["FUZZ.RIP"] = std::string(ENDLESS_SCENE);
  std::string error;
  StrokeFace face;
  if (read_chr_font(input, face, error)) r.faces[0] = face;
}

static std::string fault_from(Start start, std::string_view input) {
  Renderer first = start_renderer(start);
  if (start == Start::HOSTILE) give_own_files(first, input);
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
