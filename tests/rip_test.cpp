#include "rip/rip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zux {
namespace {

using namespace std::string_literals;

// A RIP stream that writes into a string.
struct MemoryRip {
  std::string bytes;
  std::unique_ptr<RipStream> rip = std::make_unique<RipStream>();
  MemoryRip() { rip->out.memory = &bytes; }
  const std::string& written() {
    rip_flush(*rip);
    return bytes;
  }
};

// Two digits, most significant first, and nothing after them.
TEST(MegaNum, EncodesTwoBase36Digits) {
  struct Case {
    int32_t value;
    const char* digits;
  };
  for (Case c : {Case{0, "00"},
                 {9, "09"},
                 {10, "0A"},
                 {35, "0Z"},
                 {36, "10"},
                 {40, "14"},
                 {632, "HK"},
                 {417, "BL"},
                 {1295, "ZZ"}}) {
    char out[3] = {'x', 'x', 'x'};
    ASSERT_TRUE(put_meganum(c.value, out)) << c.value;
    EXPECT_EQ(std::string(out, 3), c.digits + "x"s) << c.value;
  }
}

TEST(MegaNum, OutOfRangeIsRefusedAndWritesNothing) {
  for (int32_t value : {1296, 2000, -1}) {
    char out[2] = {'a', 'b'};
    EXPECT_FALSE(put_meganum(value, out)) << value;
    EXPECT_EQ(std::string(out, 2), "ab") << value;
  }
}

// What a text command holds: "\\", "!" and "|" escaped, LF stored as CR LF, every other byte as
// it is; the length returned is what the line is charged for the text.
TEST(PutEscaped, EscapesAndLineEnds) {
  struct Case {
    std::string text, written;
    std::size_t charged;
  };
  const Case cases[] = {
      {"Hello", "Hello", 5},
      {"Hi!", "Hi\\!", 4},
      {"\\", "\\\\", 2},
      {"a|b", "a\\|b", 4},
      {"a\nb\n\n", "a\r\nb\r\n\r\n", 5},
      {"\x01\x1a\xff\r", "\x01\x1a\xff\r", 4},
      {std::string(300, '!'),
       [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "\\!";
         return s;
       }(),
       600},
  };
  for (const Case& c : cases) {
    MemoryRip m;
    EscapedText escaped = put_escaped(*m.rip, {c.text.data(), c.text.size()});
    EXPECT_EQ(escaped.bytes, c.charged) << c.text;
    EXPECT_EQ(escaped.line_feed, c.text.find('\n') != std::string::npos) << c.text;
    EXPECT_EQ(m.written(), c.written) << c.text;
  }
}

// Each escaped byte at every position of texts shorter and longer than a word, among bytes
// that differ from one of them in a single bit.
TEST(PutEscaped, EveryEscapeAtEveryPosition) {
  const std::string near_misses = "]}<\xdc\xfc\x0b\x08 \x01#a\xa1";
  for (char stop : {'\\', '!', '|', '\n'}) {
    for (std::size_t n = 1; n <= 20; ++n) {
      for (std::size_t at = 0; at < n; ++at) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += near_misses[(i + n) % near_misses.size()];
        text[at] = stop;
        std::string want = text;
        want.insert(at, 1, stop == '\n' ? '\r' : '\\');
        // Alone, and followed by spare bytes that would all be escaped.
        std::string followed = text + "!|\\\n!|\\\n";
        for (std::size_t spare : {std::size_t{0}, followed.size() - n}) {
          MemoryRip m;
          EscapedText escaped = put_escaped(*m.rip, {followed.data(), n, spare});
          EXPECT_EQ(m.written(), want) << int(stop) << " at " << at << " of " << n;
          EXPECT_EQ(escaped.bytes, n + (stop == '\n' ? 0 : 1));
        }
      }
    }
  }
}

// A short text read as one word takes only its own bytes from it, also where the bytes that
// may be read (its own and the spare ones) or the room left in the buffer are too few for a
// word.
TEST(PutEscaped, ShortTextTakesOnlyItsBytes) {
  const std::string after = "!|\\\n!|\\\n";
  for (std::size_t n = 0; n <= 8; ++n) {
    std::string text = std::string("abcdefgh").substr(0, n);
    std::string followed = text + after;
    for (std::size_t readable : {n, std::size_t{7}, followed.size()}) {
      for (std::size_t filler : {std::size_t{0}, RIP_BUFFER_SIZE - 5}) {
        if (readable < n) continue;
        MemoryRip m;
        std::string before(filler, '.');
        rip_put(*m.rip, before.data(), before.size());
        EscapedText escaped = put_escaped(*m.rip, {followed.data(), n, readable - n});
        EXPECT_EQ(escaped.bytes, n);
        EXPECT_FALSE(escaped.line_feed);
        EXPECT_TRUE(m.written() == before + text) << n << " readable " << readable;
      }
    }
  }
}

// Random texts, of bytes to escape and bytes that differ from one of them in a single bit,
// come out the same whether they may be read in whole words into an empty buffer, or only
// byte by byte into a buffer with a few bytes of room, which is handed on between pieces.
TEST(PutEscaped, WordsAndPiecesAgree) {
  const std::string bytes = "\\!|\n]}<\xdc\xfc\x0b\x08 \x01#a";
  const std::string after = "!|\\\n!|\\\n!|\\\n!|\\\n";
  std::mt19937 random(25);
  MemoryRip words, pieces;
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 41, ' ');
    for (char& c : text) c = bytes[random() % bytes.size()];
    std::string followed = text + after;
    words.bytes.clear();
    EscapedText by_words = put_escaped(*words.rip, {followed.data(), text.size(), after.size()});
    pieces.bytes.clear();
    std::size_t filled = RIP_BUFFER_SIZE - 1 - random() % 6;
    pieces.rip->used = filled;
    EscapedText by_pieces = put_escaped(*pieces.rip, {text.data(), text.size()});
    EXPECT_EQ(by_words.bytes, by_pieces.bytes) << text;
    EXPECT_EQ(by_words.line_feed, by_pieces.line_feed) << text;
    EXPECT_EQ(words.written(), pieces.written().substr(filled)) << text;
  }
}

// A CR LF and an escape that straddle a buffer boundary, in a text three buffers long.
TEST(PutEscaped, TextLargerThanTheBufferArrivesWhole) {
  for (char split : {'\n', '!'}) {
    MemoryRip m;
    std::string big(3 * RIP_BUFFER_SIZE + 7, 'x');
    big[RIP_BUFFER_SIZE - 1] = split;
    put_escaped(*m.rip, {big.data(), big.size()});
    std::string want = big;
    want.insert(RIP_BUFFER_SIZE - 1, split == '\n' ? "\r" : "\\");
    EXPECT_TRUE(m.written() == want) << split;
  }
}

TEST(RipStream, HeaderIsChargedInFullTrailerAndEraseNotAtAll) {
  MemoryRip m;
  write_header(*m.rip);
  EXPECT_EQ(m.rip->line_charge, 26);
  write_erase(*m.rip);
  write_trailer(*m.rip);
  EXPECT_EQ(m.rip->line_charge, 26);
  EXPECT_EQ(m.written(), "!|1K|w0010271610|Y00000100|E|#|#|#");
}

// A run is a bar and a text command at the bar's corner; nothing is written when a corner has
// no MegaNum.
TEST(Commands, RunOfBarAndText) {
  MemoryRip m;
  const int32_t bar[4] = {8, 16, 632, 417};
  bool line_feed = false;
  EXPECT_EQ(write_run(*m.rip, bar, {"a!\n", 3}, line_feed), 0);
  EXPECT_TRUE(line_feed);
  EXPECT_EQ(m.rip->line_charge, 9 + 5 + 4);
  for (int k = 0; k < 4; ++k) {
    int32_t far[4] = {0, 0, 632, 9};
    far[k] = 1296;
    EXPECT_EQ(write_run(*m.rip, far, {"a", 1}, line_feed), ERR_FATAL) << k;
  }
  EXPECT_EQ(m.rip->line_charge, 18);
  EXPECT_EQ(m.written(), "|B080GHKBL|@080Ga\\!\r\n");
}

TEST(Commands, LineBreakAfterATextRun) {
  struct Case {
    int64_t line_charge;
    bool line_feed;
    const char* written;
    int64_t after;
  };
  for (Case c : {Case{60, false, "", 60}, {61, false, "\r\n!", 0}, {0, true, "\r\n!", 0}}) {
    MemoryRip m;
    m.rip->line_charge = c.line_charge;
    end_text_run(*m.rip, c.line_feed);
    EXPECT_EQ(m.written(), c.written) << c.line_charge;
    EXPECT_EQ(m.rip->line_charge, c.after) << c.line_charge;
  }
}

// A failed write is kept: the stream drops what follows and reports it when flushed.
TEST(RipStream, FailedWriteIsRecorded) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr) << "the test needs /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);
  auto rip = std::make_unique<RipStream>();
  rip->out.file = full;
  std::string big(RIP_BUFFER_SIZE + 1, 'x');
  rip_put(*rip, big.data(), big.size());
  EXPECT_EQ(rip_flush(*rip), ERR_FILE);
  EXPECT_TRUE(rip->failed);
  EXPECT_EQ(rip->used, 0u);
  std::fclose(full);
}

// Colour commands for a series of palette indices, with what each pair of calls writes.
TEST(Colors, CommandsOnlyWhenTheIndexChanges) {
  struct Step {
    uint8_t fill, draw;
    const char* written;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"first calls write both, fill style first", {{0, 7, "|S0100|c07"}}},
      {"15 equals the initial last index", {{0, 15, "|S0100"}, {15, 15, "|S010F"}}},
      {"unchanged indices write nothing", {{0, 7, "|S0100|c07"}, {0, 7, ""}}},
      {"each changes alone", {{0, 7, "|S0100|c07"}, {0, 14, "|c0E"}, {1, 14, "|S0101"}}},
      {"codes are two digits, upper case", {{9, 10, "|S0109|c0A"}, {12, 0, "|S010C|c00"}}},
  };
  for (const Case& c : cases) {
    MemoryRip m;
    ColorState colors;
    std::string want;
    for (const Step& s : c.steps) {
      int64_t before = m.rip->line_charge;
      set_fill_color(*m.rip, colors, s.fill);
      set_draw_color(*m.rip, colors, s.draw);
      // Each command charges 3, whatever it writes.
      std::string written = s.written;
      EXPECT_EQ(m.rip->line_charge - before, 3 * std::count(written.begin(), written.end(), '|'))
          << c.name;
      want += s.written;
    }
    EXPECT_EQ(m.written(), want) << c.name;
  }
}

// A mouse field: "|1M", number 00, the corners, invert while pressed, keep the screen, the
// reserved digits and the keys escaped, control keys in their "^" form ("^[" Esc, "^\\" the
// byte 28), "^M" for the carriage return, on a line of its own.
TEST(MouseField, WritesTheCommandOnALineOfItsOwn) {
  struct Case {
    std::string keys;
    bool enter;
    std::string written;
  };
  const int32_t corners[4] = {16, 32, 103, 349};  // 0G 0W 2V 9P
  for (const Case& c : {Case{"M", false, "|1M000G0W2V9P1000000M\r\n!"},
                        Case{"/w", true, "|1M000G0W2V9P1000000/w^M\r\n!"},
                        Case{"!", false, "|1M000G0W2V9P1000000\\!\r\n!"},
                        Case{"|", true, "|1M000G0W2V9P1000000\\|^M\r\n!"},
                        Case{"\x1b", false, "|1M000G0W2V9P1000000^[\r\n!"},
                        Case{"\t", false, "|1M000G0W2V9P1000000^I\r\n!"},
                        Case{"\x1c", false, "|1M000G0W2V9P1000000^\\\\\r\n!"},
                        Case{"play\r", false, "|1M000G0W2V9P1000000play^M\r\n!"}}) {
    MemoryRip out;
    ASSERT_EQ(write_mouse_field(*out.rip, corners, c.keys, c.enter), 0) << c.keys;
    EXPECT_EQ(out.written(), c.written) << c.keys;
  }
  MemoryRip refused;
  const int32_t off_the_numbers[4] = {0, 0, 1296, 7};
  EXPECT_EQ(write_mouse_field(*refused.rip, off_the_numbers, "M", false), ERR_FATAL);
  EXPECT_EQ(refused.written(), "");
}

// Keys a terminal gives a meaning to in a host command cannot be sent as they are: a lone
// "$" sends nothing, "((" one "(", "^^" garbage.
TEST(MouseField, KeysThatATerminalWouldMisread) {
  struct Case {
    const char* keys;
    bool sent;
  };
  for (Case c : {Case{"M", true},
                 {"[", true},
                 {"]", true},
                 {"(", true},
                 {"/SE", true},
                 {"\x1b", true},
                 {"\b", true},
                 {"play\r", true},
                 {"^", false},
                 {"`", false},
                 {"$", false},
                 {"a$b", false},
                 {"((", false},
                 {"[x]", false},
                 {"\x1e", false},
                 {"\x7f", false},
                 {"\xb3", false}}) {
    EXPECT_EQ(sends_as_typed(c.keys), c.sent) << c.keys;
  }
}

}  // namespace
}  // namespace zux
