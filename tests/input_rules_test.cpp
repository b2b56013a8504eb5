// The rules by which input bytes are read: every CR is dropped, the first SUB ends the input,
// the first byte is never looked at, a NUL ends what is converted of its segment, and a long
// segment is held 65,536 bytes at a time. Checked in memory, and through the program's own
// reader on files larger than one of its blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/input.h"
#include "fuzz/generate.h"
#include "tests/program.h"

namespace zux {
namespace {

using namespace std::string_literals;

constexpr char ESC = '\x1b';
constexpr char CR = '\r';
constexpr char SUB = '\x1a';
constexpr std::size_t PIECE = 1 << 16;  // the bytes of a segment held at once
const std::string HEADER = "!|1K|w0010271610|Y00000100";
const std::string TRAILER = "|#|#|#";
const char COMMAND_LETTERS[] = "ABCDHJKfmsu=";

void expect_same_run(const RunResult& got, const RunResult& want, const std::string& what) {
  EXPECT_EQ(got.status, want.status) << what;
  EXPECT_EQ(got.console, want.console) << what;
  EXPECT_TRUE(got.rip == want.rip)
      << what << ": RIP of " << got.rip.size() << " bytes, " << want.rip.size() << " by the rules";
}

// Bytes from 0x80 up: no RIP command, number or header holds one, so each is drawn text.
std::size_t glyphs_in(const std::string& rip) {
  std::size_t n = 0;
  for (char c : rip) n += static_cast<unsigned char>(c) >= 0x80;
  return n;
}

std::string with_byte_at(const std::string& input, std::size_t at, char byte) {
  return input.substr(0, at) + byte + input.substr(at);
}

// Small art with every kind of segment, and art that fails on its sixth segment, so that the
// console's segment line is compared too.
const std::string SMALL_ART[] = {
    "\x1b[1;33;44mHi!\x1b[2C|there\\\r\n\x1b[s\x1b[5;70Hfar\x1b[u\x1b[Kx\x1b[?7h\x1b[0mend",
    "\x1b[31mred\x1b[2J\x1b[10;10Hplaced\x1b\x1b[1mbold\x1b[5Zbad\x1b[mnever",
};

// A CR anywhere changes nothing; a SUB cuts the input there; a NUL drops the rest of its
// segment, and a NUL put first is the byte that is never looked at, as the ESC would be.
TEST(InputRules, AByteAtEveryPosition) {
  for (const std::string& art : SMALL_ART) {
    const RunResult unchanged = convert_memory(art);
    for (std::size_t i = 0; i <= art.size(); ++i) {
      std::string at = " at " + std::to_string(i) + " of " + art;
      expect_same_run(convert_memory(with_byte_at(art, i, CR)), unchanged, "CR" + at);
      expect_same_run(convert_memory(with_byte_at(art, i, SUB)), convert_memory(art.substr(0, i)),
                      "SUB" + at);
      std::size_t next_esc = std::min(art.find(ESC, i), art.size());
      std::string without_cut = i == 0 ? ESC + art : art.substr(0, i) + art.substr(next_esc);
      expect_same_run(convert_memory(with_byte_at(art, i, '\0')), convert_memory(without_cut),
                      "NUL" + at);
    }
  }
}

// --- Through the program, on a file ---

// Runs the program on the bytes as a file of a scratch folder; the console keeps what comes
// after the "Output Filename" line, as convert_memory gives it.
RunResult run_on_file(const std::string& bytes) {
  ScratchFolder folder;
  write_file("ART.ANS", bytes);
  RunResult r;
  r.status = run_on_argument("ART.ANS", r.console);
  const std::string named = "Output Filename --> ART.RIP\n";
  if (r.console.starts_with(named)) r.console.erase(0, named.size());
  r.rip = read_file("ART.RIP");
  return r;
}

// A CR, SUB or NUL at the edges of the pieces a long segment is held in (ESC [ m, then
// glyphs): a CR is dropped and every glyph drawn; a SUB ends the input and a NUL the converted
// text, so only the glyphs before it are drawn. The file offsets 65535..65538 and
// 131071..131074 are the edges of the program's read blocks too.
TEST(InputRules, ByteAtThePieceEdgesOfALongSegment) {
  const std::size_t after = 70000;
  for (std::size_t offset :
       {PIECE - 2, PIECE - 1, PIECE, PIECE + 1, 2 * PIECE - 1, 2 * PIECE, 2 * PIECE + 1}) {
    const std::size_t before = offset - 2;  // the segment's "[m" comes first
    const std::string head = "\x1b[m" + std::string(before, '\xdb');
    const std::string tail(after, '\xb1');
    const struct {
      const char* name;
      char byte;
      std::size_t drawn;
      std::string same_as;  // an input that must give the same run
    } cases[] = {
        {"CR", CR, before + after, head + tail},
        {"SUB", SUB, before, head},
        {"NUL", '\0', before, ""},
    };
    for (const auto& c : cases) {
      std::string what = c.name + " at "s + std::to_string(offset);
      const std::string input = head + c.byte + tail;
      RunResult r = convert_memory(input);
      EXPECT_EQ(r.status, 0) << what;
      EXPECT_EQ(glyphs_in(r.rip), c.drawn) << what;
      EXPECT_EQ(r.rip.substr(r.rip.size() - TRAILER.size()), TRAILER) << what;
      if (!c.same_as.empty()) expect_same_run(r, convert_memory(c.same_as), what);
      expect_same_run(run_on_file(input), r, what + ", read from a file");
    }
  }
}

// A file of about three read blocks whose RIP file is known whole: every unit moves home and
// draws 60 glyphs (a CR between them is dropped), which gives one bar over the 60 cells, one
// text command and a line break.
TEST(InputRules, FileOfSeveralBlocksIsReadWhole) {
  const std::string unit = "\x1b[H" + std::string(29, '\xdb') + CR + std::string(30, '\xb1');
  const std::string unit_rip =
      "|B0000D409|@0000" + std::string(29, '\xdb') + std::string(30, '\xb1') + "\r\n!";
  const int units = 3000;
  std::string input, rip;
  for (int i = 0; i < units; ++i) {
    input += unit;
    rip += unit_rip;
  }
  ASSERT_GT(input.size(), 2 * PIECE);
  const RunResult want{0, "", HEADER + rip + TRAILER};
  expect_same_run(convert_memory(input), want, "in memory");
  expect_same_run(run_on_file(input), want, "read from a file");
}

TEST(InputRules, GeneratedArtReadFromAFileDrawsEveryGlyph) {
  std::string art;
  uint64_t drawn =
      generate_input(InputKind::art, 300000, 11, [&](std::string_view piece) { art += piece; });
  RunResult in_memory = convert_memory(art);
  EXPECT_EQ(in_memory.status, 0);
  EXPECT_EQ(glyphs_in(in_memory.rip), drawn);
  expect_same_run(run_on_file(art), in_memory, "generated art read from a file");
}

// --- The segment taken whole where it lies ---

// A piece as the segment loop is handed it: the bytes it converts, its length, whether the
// segment ends with it, and the bytes that may be read beyond what it converts.
struct Cut {
  std::string kept;
  std::size_t n = 0;
  bool last = false;
  std::size_t spare = 0;
  bool operator==(const Cut&) const = default;
};

// Every piece of every segment of the input, read from memory as the segment loop reads it:
// each segment's first piece by next_whole_segment where it gives one, when whole_first, and
// every other piece by next_piece alone.
std::vector<Cut> cuts_of(const std::string& input, bool whole_first) {
  auto in = std::make_unique<InputReader>();
  in->memory = input;
  auto buffer = std::make_unique<char[]>(SEGMENT_MAX);
  char first[1];
  next_piece(*in, first, 1);
  std::vector<Cut> cuts;
  while (!in->ended) {
    Piece piece;
    bool whole = whole_first && next_whole_segment(*in, piece);
    while (true) {
      if (!whole) piece = next_piece(*in, buffer.get(), SEGMENT_MAX);
      whole = false;
      cuts.push_back(
          {std::string(piece.kept.bytes, piece.kept.n), piece.n, piece.last, piece.kept.spare});
      if (piece.last) break;
    }
  }
  return cuts;
}

// The input with `byte` put at each of the offsets, in the order given.
std::string with_bytes_at(std::string input, std::initializer_list<std::size_t> offsets,
                          char byte) {
  for (std::size_t at : offsets) input.insert(at, 1, byte);
  return input;
}

// The fast path cuts every segment where next_piece alone cuts it, at the edges of the
// blocks (whose bytes are counted after the input rules: CRs dropped, a SUB ending them) and
// on generated inputs, NULs, CRs and long segments included.
TEST(InputRules, WholeSegmentsAreCutAsPiecesAre) {
  const std::size_t block = INPUT_BLOCK;
  const std::string glyphs(3 * block, '\xdb');
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"empty", ""},
      {"ESC alone", "\x1b"},
      {"ESCs only", "\x1b\x1b\x1b\x1b"},
      {"no ESC at all", "[mHi"},
      {"ESC last in the block", with_bytes_at(glyphs, {0, block - 1}, ESC)},
      {"ESC first in the next block", with_bytes_at(glyphs, {0, block}, ESC)},
      {"segment across a block edge", with_bytes_at(glyphs, {0, block - 9, block + 9}, ESC)},
      {"segment longer than a piece", with_bytes_at(glyphs, {0, 5, 5 + 2 * block}, ESC)},
      {"NUL last in the block",
       with_bytes_at(with_bytes_at(glyphs, {0, 9}, ESC), {block - 1}, '\0')},
      {"NUL right after the ESC", with_bytes_at(glyphs, {0, 7, 8}, ESC).insert(8, 1, '\0')},
      {"CRs before the ESC at the block edge",
       with_bytes_at(with_bytes_at(glyphs, {0, block - 1}, ESC), {block - 3, block - 2}, CR)},
      {"a block all CRs", "\x1b[m" + std::string(block + 3, CR) + "\x1b[mx"},
      {"SUB before an ESC", with_bytes_at(with_bytes_at(glyphs, {0, 20}, ESC), {10}, SUB)},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(cuts_of(c.input, true) == cuts_of(c.input, false)) << c.name;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    for (InputKind kind : {InputKind::art, InputKind::random, InputKind::segments}) {
      std::string input = generated_input(kind, 1 << 20, seed);
      std::vector<Cut> general = cuts_of(input, false);
      EXPECT_GT(general.size(), 1u) << "seed " << seed;
      EXPECT_TRUE(cuts_of(input, true) == general) << "seed " << seed;
    }
  }
}

// --- Which segment fails ---

struct Outcome {
  int status = 0;
  uint32_t segment = 0;  // the failing segment, for status 3
};

// The input rules, with none of the converter's code: a segment whose converted part (up to
// a NUL, within its first piece) is not empty and has no command letter after its first byte
// is the parse error.
Outcome outcome_by_rules(const std::string& input) {
  std::size_t end = std::min(input.find(SUB), input.size());
  std::string bytes;
  for (std::size_t i = 0; i < end; ++i)
    if (input[i] != CR) bytes += input[i];
  uint32_t segment = 0;
  for (std::size_t start = 1; start <= bytes.size(); ++segment) {
    std::size_t stop = std::min(bytes.find(ESC, start), bytes.size());
    std::string held = bytes.substr(start, std::min(stop - start, PIECE));
    held = held.substr(0, held.find('\0'));
    if (!held.empty() && held.find_first_of(COMMAND_LETTERS, 1) == std::string::npos)
      return {3, segment + 1};
    start = stop + 1;
  }
  return {};
}

void expect_outcome(const RunResult& r, const Outcome& want, const std::string& what) {
  EXPECT_EQ(r.status, want.status) << what << ": " << r.console.substr(0, 200);
  if (want.status == 3) {
    EXPECT_NE(r.console.find("Ansi Command #" + std::to_string(want.segment) + " "),
              std::string::npos)
        << what << ": " << r.console.substr(0, 200);
  }
}

TEST(InputRules, TheSegmentThatFails) {
  const std::string letters(PIECE, 'q');
  const struct {
    const char* name;
    std::string input;
    Outcome outcome;
  } cases[] = {
      {"a letter only after its first byte counts", "\x1b[m\x1bm1\x1b[K", {3, 2}},
      {"a NUL before the letter", "\x1b[m\x1b[\0m"s, {3, 2}},
      {"a NUL first skips the segment", "\x1b[m\x1b\0[\x1b[1;2"s, {3, 3}},
      {"a letter beyond the first piece is not seen", "\x1b[" + letters + "m", {3, 1}},
      {"a CR is no byte of the segment", "\x1b\rm", {3, 1}},
      {"a SUB ends the input before the bad segment", "\x1b[m\x1a\x1b[1", {0, 0}},
  };
  for (const auto& c : cases) {
    Outcome rules = outcome_by_rules(c.input);
    EXPECT_EQ(rules.status, c.outcome.status) << c.name << " (rules)";
    EXPECT_EQ(rules.segment, c.outcome.segment) << c.name << " (rules)";
    expect_outcome(convert_memory(c.input), c.outcome, c.name);
  }
}

// Random bytes (without SUB, which would end them early) and random segments, with a segment
// that has no command letter put in at a different place for each seed.
TEST(InputRules, GeneratedInputsFailWhereTheRulesSay) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    for (InputKind kind : {InputKind::random, InputKind::segments}) {
      std::string input = generated_input(kind, 1 << 20, seed);
      std::replace(input.begin(), input.end(), SUB, 'x');
      if (seed % 2 == 0) input.insert(seed * 100003, "\x1b[1;2\x1b");
      std::string what = "seed " + std::to_string(seed);
      expect_outcome(convert_memory(input), outcome_by_rules(input), what);
    }
  }
}

}  // namespace
}  // namespace zux
