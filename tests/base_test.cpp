#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/formats.h"
#include "base/palette.h"
#include "base/paths.h"
#include "base/zux.h"

namespace zux {
namespace {

TEST(Sink, MemoryTakesEverythingAFullFileIsAnError) {
  std::string held;
  EXPECT_EQ(sink_write(Sink{nullptr, &held}, "ab"), 0);
  EXPECT_EQ(held, "ab");
  EXPECT_EQ(sink_write(Sink{}, "ab"), ERR_FILE);
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr) << "the test needs /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(sink_write(Sink{full, nullptr}, "ab"), ERR_FILE);
  std::fclose(full);
}

// The palette index of every ANSI colour, normal and bright.
TEST(Palette, EgaIndexExchangesRedAndBlue) {
  const uint8_t want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (uint8_t ansi = 0; ansi < 16; ++ansi) EXPECT_EQ(ega_index(ansi), want[ansi]) << int(ansi);
}

// Two names of one file: a file that exists under both, or, for a file not written yet, the
// same path once dots and links are resolved.
TEST(Paths, SameFileByTheFileOrByItsResolvedName) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / "zux_paths";
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "ART.ANS") << "art";
  std::ofstream(dir / "OTHER.ANS") << "other";
  fs::create_symlink(dir / "ART.ANS", dir / "LINK.ANS");
  fs::create_hard_link(dir / "ART.ANS", dir / "HARD.ANS");
  struct Row {
    const char* a;
    const char* b;
    bool same;
  };
  const Row rows[] = {
      {"ART.ANS", "ART.ANS", true},
      {"ART.ANS", "sub/../ART.ANS", true},
      {"ART.ANS", "LINK.ANS", true},
      {"ART.ANS", "HARD.ANS", true},
      {"NEW.RIP", "./sub/../NEW.RIP", true},
      {"ART.ANS", "OTHER.ANS", false},
      {"ART.ANS", "ART.RIP", false},
      {"ART.ANS", "art.ans", false},  // two files here, one on Windows
  };
  for (const Row& row : rows) {
    EXPECT_EQ(same_file((dir / row.a).string(), (dir / row.b).string()), row.same)
        << row.a << " and " << row.b;
  }
  fs::remove_all(dir);
}

TEST(OtherFormats, AreKnownByTheirFirstBytes) {
  EXPECT_EQ(other_format("\x89PNG\r\n\x1a\n"), "a PNG image");
  EXPECT_EQ(other_format("GIF89a"), "a GIF image");
  EXPECT_EQ(other_format("\xFF\xD8\xFF\xE0"), "a JPEG image");
  EXPECT_EQ(other_format("PK\x03\x04"), "a ZIP archive");
  EXPECT_EQ(other_format("\x1F\x8B\x08"), "a gzip file");
  EXPECT_EQ(other_format("%PDF-1.4"), "a PDF document");
  EXPECT_EQ(other_format("MZ\x90"), "a Windows program");
  EXPECT_EQ(other_format("\x7F"
                         "ELF\x02"),
            "an ELF program");
  EXPECT_EQ(other_format(std::string_view("\0asm\1\0\0\0", 8)), "a WebAssembly module");
  EXPECT_EQ(other_format("\x1b[0mPNG"), "");
  EXPECT_EQ(other_format("\x89PN"), "");
  EXPECT_EQ(other_format(""), "");
}

}  // namespace
}  // namespace zux
