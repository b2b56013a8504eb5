#include "rip2png/input_check.h"

namespace zux::preview {

struct Signature {
  const char* format;
  std::string_view magic;
};

// Files that are plainly something else; drawn, their bytes would be taken for text.
constexpr Signature OTHER_FORMATS[] = {
    {"a PNG image", "\x89PNG"},         {"a GIF image", "GIF8"},
    {"a JPEG image", "\xFF\xD8\xFF"},   {"a ZIP archive", "PK\x03\x04"},
    {"a gzip file", "\x1F\x8B"},        {"a PDF document", "%PDF"},
    {"a DOS or Windows program", "MZ"}, {"a Linux program", "\177ELF"},
};

// An ANSI file says what it is by its escape sequences.
constexpr std::string_view ANSI_SEQUENCE = "\x1B[";

const char* other_format(std::string_view bytes) {
  for (const Signature& signature : OTHER_FORMATS) {
    if (bytes.substr(0, signature.magic.size()) == signature.magic) return signature.format;
  }
  return nullptr;
}

std::string nothing_to_draw(std::string_view bytes, const RenderReport& report) {
  if (report.commands > 0) return "";
  if (bytes.empty()) return "empty: no RIP command to draw";
  if (bytes.find(ANSI_SEQUENCE) != std::string_view::npos) {
    return "an ANSI file, not a RIP file: no RIP command in it (ansiflat --rip converts it)";
  }
  return "not a RIP file: no RIP command in it";
}

}  // namespace zux::preview
