#include "rip2png/chr_font.h"

#include <cstdint>

namespace zux::rip2png {

namespace {

// The parts of the font header, as offsets from its "+".
constexpr std::size_t GLYPH_COUNT_AT = 1;
constexpr std::size_t FIRST_CODE_AT = 4;
constexpr std::size_t STROKES_AT = 5;
constexpr std::size_t TO_CAPITALS_AT = 8;
constexpr std::size_t OFFSETS_AT = 16;

struct Reader {
  std::string_view bytes;
  bool ok = true;

  uint8_t byte(std::size_t at) {
    if (at >= bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes[at]);
  }
  int word(std::size_t at) { return byte(at) | byte(at + 1) << 8; }
};

// A 7-bit two's complement coordinate.
int seven_bits(uint8_t b) {
  int value = b & 0x7F;
  return value >= 64 ? value - 128 : value;
}

// A coordinate in the Hershey spelling: a letter, "R" for 0.
char letter(int value) {
  return static_cast<char>(static_cast<unsigned char>('R' + value));
}

// One glyph's strokes from `at`, until the end mark, spelled as a Hershey glyph `width`
// units wide, its y turned to run down from the base line; true when the end was met.
bool read_glyph(Reader& in, std::size_t at, int width, std::string& glyph) {
  glyph = {letter(-HERSHEY_EDGE), letter(width)};
  constexpr int MOST_POINTS = 4096;
  for (int n = 0; n < MOST_POINTS && in.ok; ++n, at += 2) {
    uint8_t a = in.byte(at);
    uint8_t b = in.byte(at + 1);
    bool first = a & 0x80;
    bool second = b & 0x80;
    if (!first && !second) return true;
    if (!first) continue;  // a scan mark, which draws nothing
    if (!second) glyph += " R";
    glyph += letter(seven_bits(a));
    glyph += letter(HERSHEY_BASE_LINE - seven_bits(b));
  }
  return false;
}

}  // namespace

bool read_chr_font(std::string_view bytes, StrokeFace& face, std::string& error) {
  std::size_t end = bytes.find('\x1A');
  Reader in{bytes};
  if (bytes.substr(0, 2) != "PK" || end == std::string_view::npos) {
    error = "not a Borland font file (.CHR)";
    return false;
  }
  std::size_t font = static_cast<std::size_t>(in.word(end + 1));  // from the file's start
  if (in.byte(font) != '+') {
    error = "not a stroke font";
    return false;
  }
  int count = in.word(font + GLYPH_COUNT_AT);
  std::size_t strokes = font + static_cast<std::size_t>(in.word(font + STROKES_AT));
  StrokeFace read;
  read.first = in.byte(font + FIRST_CODE_AT);
  read.base_line = seven_bits(in.byte(font + TO_CAPITALS_AT));
  for (int i = 0; i < count && in.ok; ++i) {
    std::size_t offset = static_cast<std::size_t>(in.word(font + OFFSETS_AT + 2 * i));
    int width = in.byte(font + OFFSETS_AT + 2 * static_cast<std::size_t>(count) + i);
    std::string glyph;
    if (!read_glyph(in, strokes + offset, width, glyph)) in.ok = false;
    read.glyphs.push_back(glyph);
  }
  if (!in.ok || read.glyphs.empty()) {
    error = "the font is cut short";
    return false;
  }
  face = std::move(read);
  return true;
}

}  // namespace zux::rip2png
