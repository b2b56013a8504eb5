// Art saved as UTF-8: read as the CP437 characters it stands for, with a note, while CP437 art,
// even where it happens to be valid UTF-8, is read as before. The UTF-8 art is made by iconv
// here, from CP437 art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/tests/sauce.h"
#include "bench/read_file.h"
#include "flatten/flatten.h"

namespace zux::flat {
namespace {

namespace fs = std::filesystem;

// `cp437` as iconv -f CP437 -t UTF-8 writes it; the test fails where iconv cannot be run.
std::string iconv_utf8(const std::string& cp437) {
  fs::path in = fs::temp_directory_path() / ("ansiflat-utf8-" + std::to_string(::getpid()));
  std::ofstream(in, std::ios::binary) << cp437;
  std::string command = "iconv -f CP437 -t UTF-8 '" + in.string() + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string utf8;
  char buffer[4096];
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    utf8.append(buffer, n);
  }
  int status = pipe ? ::pclose(pipe) : -1;
  fs::remove(in);
  EXPECT_EQ(status, 0) << command << " failed: this test needs iconv (Debian package libc-bin)";
  return utf8;
}

std::string all_messages(const FlatResult& r) {
  std::string text;
  for (const std::string& m : r.messages) text += m + "\n";
  return text;
}

bool says(const FlatResult& r, const std::string& start) {
  for (const std::string& m : r.messages) {
    if (m.starts_with(start)) return true;
  }
  return false;
}

// Every glyph of CP437 from the space on, as iconv writes it in UTF-8, reads back as itself.
TEST(Utf8, EveryCp437GlyphReadsBackAsItself) {
  std::string glyphs;
  for (int byte = ' '; byte <= 0xFF; ++byte) {
    if (byte != 0x7F) glyphs += static_cast<char>(byte);
  }
  std::string utf8 = iconv_utf8(glyphs);
  ASSERT_GT(utf8.size(), glyphs.size());
  Utf8Reader looked;
  check_utf8(looked, utf8);
  ASSERT_TRUE(reads_as_utf8(looked));
  Utf8Reader decoder;
  EXPECT_EQ(decode_utf8(decoder, utf8), glyphs);
  EXPECT_EQ(decoder.with_form, 128);
  EXPECT_EQ(decoder.without_form, 0);
}

// The block fixture, made UTF-8 by iconv, flattens to the very bytes of the CP437 fixture,
// with a note.
TEST(Utf8, ArtMadeUtf8ByIconvFlattensAsTheCp437Art) {
  std::string cp437 = bench::read_file(fs::path(ANSIFLAT_FIXTURES) / "blocks.ans");
  std::string utf8 = iconv_utf8(cp437);
  ASSERT_NE(utf8, cp437);
  FlatResult from_cp437 = flatten_memory(cp437, {});
  FlatResult from_utf8 = flatten_memory(utf8, {});
  EXPECT_EQ(from_utf8.pages.front().bytes, from_cp437.pages.front().bytes);
  EXPECT_FALSE(says(from_cp437, "read as UTF-8")) << all_messages(from_cp437);
  EXPECT_TRUE(says(from_utf8, "read as UTF-8: ")) << all_messages(from_utf8);
  EXPECT_FALSE(says(from_utf8, "no CP437 form")) << all_messages(from_utf8);
}

struct Case {
  const char* name;
  std::string input;
  std::string glyphs;  // the glyphs of row 1, from column 1
  std::string note;    // what the first message begins with, or "" for no message
};

const std::vector<Case> CASES = {
    {"ASCII only", "AB", "AB", ""},
    {"UTF-8 blocks", "\xE2\x96\x88\xE2\x94\x80", "\xDB\xC4", "read as UTF-8: 2 characters"},
    {"a character without a CP437 form is counted", "\xE2\x96\x88\xE2\x96\x88\xE2\x98\xBA",
     "\xDB\xDB?", "read as UTF-8: 2 characters"},
    {"CP437 that is no UTF-8", "\xC4\xC4\xDB", "\xC4\xC4\xDB", ""},
    // Box corners in CP437 that happen to be a valid UTF-8 character, which has no CP437 form.
    {"CP437 that happens to be valid UTF-8", "\xC9\xBB", "\xC9\xBB", ""},
    {"UTF-8 cut short", "\xE2\x96\x88\xE2\x96", "\xE2\x96\x88\xE2\x96", ""},
    {"an overlong form is no UTF-8", "\xC1\x81\xE2\x96\x88", "\xC1\x81\xE2\x96\x88", ""},
    {"a surrogate is no UTF-8", "\xED\xA0\x80\xE2\x96\x88", "\xED\xA0\x80\xE2\x96\x88", ""},
    {"the SAUCE record is not looked at", "\xE2\x96\x88\x1A\xC4", "\xDB", "read as UTF-8"},
    // A byte-order mark is no character of the art: it draws nothing and is not counted.
    {"a byte-order mark draws nothing", "\xEF\xBB\xBF\xE2\x96\x88\xE2\x96\x88", "\xDB\xDB ",
     "read as UTF-8: 2 characters"},
    {"a byte-order mark alone makes no UTF-8 art", "\xEF\xBB\xBF\xC9\xBB", "\xEF\xBB\xBF\xC9\xBB",
     ""},
    // Bytes that could be UTF-8 in a record that names a font, such as the flattened art's own.
    {"art whose SAUCE record names a font is read byte by byte",
     "\xE2\x96\x93\x1A" + font_record("IBM VGA"), "\xE2\x96\x93", ""},
};

TEST(Utf8, IsReadOnlyWhereTheWholeArtIsUtf8) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    FlatResult r = flatten_memory(c.input, {});
    std::string glyphs;
    for (std::size_t i = 0; i < c.glyphs.size(); ++i)
      glyphs += static_cast<char>(r.pages.front().window[i].glyph);
    EXPECT_EQ(glyphs, c.glyphs);
    if (c.note.empty()) {
      EXPECT_TRUE(r.messages.empty()) << all_messages(r);
    } else {
      ASSERT_FALSE(r.messages.empty());
      EXPECT_TRUE(r.messages.front().starts_with(c.note)) << all_messages(r);
    }
  }
}

// Three blocks and two smileys, which iconv's CP437 does not have.
TEST(Utf8, CountsTheCharactersWithoutACp437Form) {
  const std::string block = "\xE2\x96\x88", smiley = "\xE2\x98\xBA";
  FlatResult r = flatten_memory(block + smiley + block + smiley + block, {});
  EXPECT_TRUE(says(r, "read as UTF-8: 3 characters beyond ASCII")) << all_messages(r);
  EXPECT_TRUE(says(r, "2 characters with no CP437 form drawn as \"?\"")) << all_messages(r);
  // With as many without a form as with one, the art is taken for CP437.
  EXPECT_FALSE(says(flatten_memory(block + smiley + block + smiley, {}), "read as UTF-8"));
}

}  // namespace
}  // namespace zux::flat
