// The terminal's own .CHR fonts: a small font file made here by the format, read and drawn in
// place of the Hershey font of its number.
#include "rip2png/chr_font.h"

#include <gtest/gtest.h>

#include <string>

#include "rip2png/render.h"

namespace zux::rip2png {
namespace {

// A point of a glyph: its op (move or draw) in the top bits, x and y in 7 bits each.
std::string point(bool draw, int x, int y) {
  return {static_cast<char>(0x80 | (x & 0x7F)), static_cast<char>((draw ? 0x80 : 0) | (y & 0x7F))};
}

std::string word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// A font of two glyphs from "A": A a stroke up 20 units from the base line, 10 units wide;
// B a stroke across the base line, 16 wide. Capitals 30 units above the origin.
std::string two_glyph_font() {
  std::string a = point(false, 2, 0) + point(true, 2, 20) + std::string(2, '\0');
  std::string b = point(false, 0, 0) + point(true, 15, 0) + std::string(2, '\0');
  std::string header = std::string("+") + word(2) + '\0' + 'A' + word(16 + 4 + 2) + '\0' +
                       char{30} + '\0' + static_cast<char>(-7 & 0x7F) + std::string(5, '\0');
  std::string offsets = word(0) + word(static_cast<int>(a.size()));
  std::string widths = {char{10}, char{16}};
  std::string text =
      "PK\x08\x08"
      "BGI Stroked Font V1.1\r\n\x1A";
  int header_size = static_cast<int>(text.size()) + 2 + 4;
  return text + word(header_size) + "TEST" + header + offsets + widths + a + b;
}

TEST(ChrFont, ReadsAFontFileAndDrawsItsStrokes) {
  StrokeFace face;
  std::string error;
  ASSERT_TRUE(read_chr_font(two_glyph_font(), face, error)) << error;
  EXPECT_EQ(face.first, 'A');
  EXPECT_EQ(face.glyphs.size(), 2u);
  EXPECT_EQ(face.base_line, 30);

  Renderer r = start_renderer(Start::CLEAN);
  r.faces[0] = face;
  render_rip(r, "!|c0F|Y01000400|@2S2SAB");  // at 100,100, size 4: a unit a pixel
  // A: x 102 from the base line (130) up 20; B: from 110 (after A's 10) to 125 on it.
  for (int y = 110; y <= 130; ++y) EXPECT_EQ(pixel_at(r.screen, 102, y), 15) << y;
  for (int x = 110; x <= 125; ++x) EXPECT_EQ(pixel_at(r.screen, x, 130), 15) << x;
  EXPECT_EQ(pixel_at(r.screen, 102, 109), 0);
  EXPECT_EQ(pixel_at(r.screen, 126, 130), 0);
}

TEST(ChrFont, RefusesWhatIsNoStrokeFontOrIsCutShort) {
  StrokeFace face;
  std::string error;
  std::string font = two_glyph_font();
  EXPECT_FALSE(read_chr_font("not a font", face, error));
  EXPECT_FALSE(read_chr_font(font.substr(0, font.size() - 3), face, error)) << "cut short";
  EXPECT_EQ(error, "the font is cut short");
  EXPECT_TRUE(face.glyphs.empty()) << "a face is only set whole";
}

}  // namespace
}  // namespace zux::rip2png
