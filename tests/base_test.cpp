#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/formats.h"
#include "base/options.h"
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

// Each of the sixteen is its own nearest; another colour takes the nearer of two, and the
// lower ANSI number where two are equally near.
TEST(Palette, NearestColourTakesTheNearerAndOfTwoEquallyNearTheLowerNumber) {
  for (uint8_t ansi = 0; ansi < COLOURS; ++ansi) EXPECT_EQ(nearest_colour(ANSI_RGB[ansi]), ansi);
  struct Case {
    uint32_t rgb;
    uint8_t nearest;
  };
  const Case cases[] = {
      {0x800000, 1},   // red, 42 away, not black, 128 away
      {0x550000, 0},   // 85 from black and from red
      {0xFF0000, 1},   // red, not bright red, which is further off in green and blue
      {0x808080, 7},   // white, 42 off in each channel, not bright black, 43
      {0x55FF00, 10},  // bright green, 85 off in blue only
  };
  for (const Case& c : cases) EXPECT_EQ(+nearest_colour(c.rgb), +c.nearest) << std::hex << c.rgb;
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

// Each format is known by its signature at the very start of a file, whatever follows it; a
// signature cut short, or found after other bytes, is no match, and no signature hides
// another behind it. rip2png reads RIP files and says itself why an empty file draws nothing.
TEST(OtherFormats, AreKnownByTheirFirstBytesOnly) {
  for (const Signature& s : OTHER_FORMATS) {
    if (s.whole) continue;
    std::string file = std::string(s.magic) + "\r\n\x1a\n the rest of the file";
    EXPECT_EQ(other_format(file, ART_READER), s.what);
    EXPECT_EQ(other_format(file, RIP_READER), s.art_only ? "" : s.what);
    EXPECT_EQ(other_format(s.magic.substr(0, s.magic.size() - 1), ART_READER), "") << s.what;
    EXPECT_EQ(other_format("\x1b[0m" + file, ART_READER), "") << s.what;
  }
  // The WebAssembly signature begins with a NUL: a file of NULs is no module.
  EXPECT_EQ(other_format(std::string_view("\0\0\0\0", 4), ART_READER), "");
}

// An empty file is no art, and a file of one space is.
TEST(OtherFormats, AnEmptyFileIsNoArt) {
  EXPECT_EQ(other_format("", ART_READER), "an empty file");
  EXPECT_EQ(other_format("", RIP_READER), "");
  EXPECT_EQ(other_format(" ", ART_READER), "");
}

// The web page hands the name to JavaScript as a C string.
TEST(OtherFormats, NameEndsWithANul) {
  for (const Signature& s : OTHER_FORMATS) {
    std::string_view name = other_format(s.magic, ART_READER);
    EXPECT_EQ(name.data()[name.size()], '\0') << s.what;
  }
  EXPECT_EQ(other_format("art", ART_READER).data()[0], '\0');
}

// The options of a program with a number, a text, a flag, and words that are no options.
struct Asked {
  int number = 0;
  std::string text = "";
  bool flag = false;
};

constexpr Option<Asked> ASKED[] = {
    {.name = "--number",
     .letter = "-n",
     .takes = TAKES_NUMBER,
     .low = 1,
     .high = 9,
     .apply = [](Asked& a, const OptionValue& v) { a.number = v.number; }},
    {.name = "-t",
     .takes = TAKES_TEXT,
     .apply = [](Asked& a, const OptionValue& v) { a.text = v.text; }},
    {.name = "--flag", .apply = [](Asked& a, const OptionValue&) { a.flag = true; }},
};

// What the words give, in a line: the request and the other words, or the refusal.
std::string read_words(std::vector<const char*> words) {
  words.insert(words.begin(), "program");
  Asked asked;
  std::vector<std::string> operands;
  OptionRefusal refusal =
      read_command_line(static_cast<int>(words.size()), words.data(), ASKED, asked, operands);
  std::ostringstream line;
  if (refusal.reason != NOT_REFUSED) {
    line << "refused " << refusal.reason << " " << refusal.given << " row " << refusal.option
         << " value " << refusal.value;
    return line.str();
  }
  line << asked.number << " [" << asked.text << "] " << asked.flag << ":";
  for (const std::string& operand : operands) line << " [" << operand << "]";
  return line.str();
}

TEST(Options, ValuesInEveryFormAndRefusalsAtTheFirstWrongWord) {
  const std::string unknown = "refused " + std::to_string(UNKNOWN_OPTION) + " ";
  const std::string no_value = "refused " + std::to_string(TAKES_NO_VALUE) + " ";
  const std::string needs = "refused " + std::to_string(NEEDS_A_VALUE) + " ";
  const std::string bad = "refused " + std::to_string(BAD_VALUE) + " ";
  const struct {
    std::vector<const char*> words;
    std::string gives;
  } rows[] = {
      {{}, "0 [] 0:"},
      {{"a", "--number", "3", "b"}, "3 [] 0: [a] [b]"},
      {{"--number=4", "-n5"}, "5 [] 0:"},
      {{"-n=6", "-n", "7", "--flag"}, "7 [] 1:"},
      {{"-tx=y", "-t=z"}, "0 [z] 0:"},
      {{"-tx=y"}, "0 [x=y] 0:"},
      {{"-", "", "--", "--flag", "-n"}, "0 [] 0: [-] [] [--flag] [-n]"},
      {{"--", "--"}, "0 [] 0: [--]"},
      {{"--bogus", "--number"}, unknown + "--bogus row 0 value "},
      {{"--flag=1"}, no_value + "--flag row 2 value "},
      {{"--flagx"}, unknown + "--flagx row 0 value "},
      {{"-nx", "--number", "0"}, bad + "-n row 0 value x"},
      {{"--number", "10"}, bad + "--number row 0 value 10"},
      {{"-t="}, bad + "-t row 1 value "},
      {{"a", "-n"}, needs + "-n row 0 value "},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(read_words(row.words), row.gives) << (row.words.empty() ? "" : row.words[0]);
  }
}

}  // namespace
}  // namespace zux
