/*
 * Checks the conversion from its text helpers up to whole runs of the program. The first tests
 * compare the output name, the error text and the unknown-command line as strings. The middle ones
 * hand bytes to convert_memory and compare status, RIP bytes and console text, with the expected
 * RIP of a complete run put together from HEADER, a body and TRAILER. The last ones write real
 * files in a scratch folder and start the program with run_on_argument, where links and /dev/full
 * bring about file errors.
 */
#include "driver/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ansi/ansi.h"
#include "tests/program.h"

namespace zux {
namespace {

using namespace std::string_literals;

const std::string HEADER = "!|1K|w0010271610|Y00000100";
// Stands only at the end of a run that completes; a parse error leaves it out.
const std::string TRAILER = "|#|#|#";
const std::string USAGE = "Usage:    ZUX [d:[\\path\\]]filename.ANS\n";

TEST(OutputName, CutAtTheFirstDotOfTheFileName) {
  struct Case {
    const char* input;
    const char* output;
  };
  // Only dots after the last separator count, so V1.5 and art.d stay whole, and a name that begins
  // with its dot keeps nothing before .RIP.
  const Case cases[] = {
      {"LOGO.ANS", "LOGO.RIP"},
      {"C:\\ART\\LOGO.ANS", "C:\\ART\\LOGO.RIP"},
      {"logo", "logo.RIP"},
      {"LOGO.TXT.ANS", "LOGO.RIP"},
      {"C:\\V1.5\\LOGO.ANS", "C:\\V1.5\\LOGO.RIP"},
      {"..\\LOGO.ANS", "..\\LOGO.RIP"},
      {"./logo.ans", "./logo.RIP"},
      {"../art.d/x.y", "../art.d/x.RIP"},
      {"C:LOGO.ANS", "C:LOGO.RIP"},
      {"art/.ans", "art/.RIP"},
  };
  for (const Case& c : cases) EXPECT_EQ(output_name(c.input), c.output) << c.input;
}

TEST(ErrorText, MessageSegmentLineAndUsage) {
  struct Case {
    int16_t code;
    std::string text;
  };
  // The first three codes give no segment line; the rest do, and so do 0 and 6, which have no
  // message of their own. The number 70000 does not fit in 16 bits: cut to them it would read
  // 4464.
  const Case cases[] = {
      {ERR_FATAL, "A Fatal Error has occurred! Exiting.\n" + USAGE},
      {ERR_FILE, "ERROR: File error has occurred.\n" + USAGE},
      {ERR_ARGS, "ERROR: Incorrect number of Arguments.\n" + USAGE},
      {ERR_PARSE, "ERROR: A parsing error has occurred.\nAnsi Command #70000 [?7h\n" + USAGE},
      {ERR_MEMORY, "ERROR: Memory allocation error.\nAnsi Command #70000 [?7h\n" + USAGE},
      {ERR_PIXEL, "ERROR: converting cursor to pixel\nAnsi Command #70000 [?7h\n" + USAGE},
      {0, "ERROR: Undefined error has occurred.\nAnsi Command #70000 [?7h\n" + USAGE},
      {6, "ERROR: Undefined error has occurred.\nAnsi Command #70000 [?7h\n" + USAGE},
  };
  for (const Case& c : cases) EXPECT_EQ(error_text(c.code, 70000, "[?7h"), c.text) << c.code;
  // Segment 0 with no text still gets its line, with the space after the number left at the end.
  EXPECT_EQ(error_text(ERR_MEMORY, 0, ""),
            "ERROR: Memory allocation error.\nAnsi Command #0 \n" + USAGE);
}

// Each field as the conversion recorded it: the letter as one byte (NUL too), the cursor
// unclamped, the text as it stands and the arguments as signed numbers.
TEST(UnknownCommandText, FieldsInTheirPlaces) {
  struct Case {
    UnknownCommand u;
    std::string line;
  };
  // The s suffix on the first line keeps the bytes after the NUL; as a plain C string it would end
  // at the letter.
  const Case cases[] = {
      {{true, '\0', 83, 1, "", {12, -7, 4464, 3}},
       "Error Command \0, Curx 83,Cury 1, Text , Args, 12, -7, 4464, 3\n"s},
      {{true, 'h', -2, 52, "a|b", {0, 0, 0, -32768}},
       "Error Command h, Curx -2,Cury 52, Text a|b, Args, 0, 0, 0, -32768\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(unknown_command_text(c.u), c.line) << c.u.text;
}

// Shared by the short runs and the long segments. The input is a std::string, so that it can hold
// NULs.
struct ConversionCase {
  const char* name;
  std::string input;
  std::string body;  // what stands between header and trailer
};

TEST(ConvertMemory, CompleteRuns) {
  // Coordinates are two base-36 digits: 0G is 16, the right edge of two cells of 8 pixels, so the
  // bar lies under "Hi".
  const std::string hi = "|S0100|c07|B00000G09|@0000Hi";
  const ConversionCase cases[] = {
      {"road of one segment", "\x1b[1;33mHello", "|S0100|c0E|B00001409|@0000Hello"},
      {"empty input", "", ""},
      {"a single byte", "x", ""},
      {"the first byte is lost", "A[mHi", hi},
      {"an empty segment is skipped", "\x1b\x1b[mHi", hi},
      {"input ending with ESC", "\x1b[mHi\x1b", hi},
      {"nothing after 0x1A counts", "\x1b[mHi\x1a\x1b[1;31mXX", hi},
      {"CR is dropped everywhere", "\r\x1b[\rmH\ri\r", hi},
      {"CR before 0x1A", "\x1b[mHi\r\x1a", hi},
      {"0xFF is data", "\x1b[m\xff", "|S0100|c07|B00000809|@0000\xff"},
      {"a segment starting with 0x00", "\x1b\0[mHi"s, ""},
      {"first bright white writes the fill style only", "\x1b[1;37m", "|S0100"},
      {"erase drops its text", "\x1b[2JHello", "|E"},
      {"39 keeps the bright code", "\x1b[1;31m\x1b[5;39m", "|S0100|c0C"},
      {"22 ends bold", "\x1b[1;33mA\x1b[22mB",
       "|S0100|c0E|B00000809|@0000A|c06|B08000G09|@0800B\r\n!"},
      {"both colours change", "\x1b[0m\x1b[1;33;44m", "|S0100|c07|S0101|c0E"},
      {"colour changes never break a line",
       "\x1b[31m\x1b[32m\x1b[33m\x1b[34m\x1b[35m\x1b[36m\x1b[37m\x1b[30m\x1b[31m\x1b[32m",
       "|S0100|c04|c02|c06|c01|c05|c03|c07|c00|c04|c02"},
      {"text continues after a line feed", "\x1b[mA\r\nB\r\nC",
       "|S0100|c07|B00001409|@0000A\r\nB\r\nC\r\n!"},
  };
  for (const ConversionCase& c : cases) {
    RunResult r = convert_memory(c.input);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.rip, HEADER + c.body + TRAILER) << c.name;
    EXPECT_EQ(r.console, "") << c.name;
  }
}

// Output made before the bad segment is kept, and the segment after it is not converted: "More"
// appears nowhere.
TEST(ConvertMemory, ParseErrorLeavesHeaderWithoutTrailer) {
  RunResult r = convert_memory("\x1b[1;31mRed\x1b[?7h\x1b[mMore");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.rip, HEADER + "|S0100|c0C|B00000O09|@0000Red");
  // The cursor stands in column 4, after the three letters of "Red". The unknown-command line
  // comes before the error text, and its letter is a NUL because h is not taken as a command.
  EXPECT_EQ(r.console, "Error Command \0, Curx 4,Cury 1, Text , Args, 0, 0, 0, 0\n"s +
                           "ERROR: A parsing error has occurred.\nAnsi Command #2 [?7h\n" + USAGE);
}

TEST(ConvertMemory, SegmentNumberIsNotCutTo16Bits) {
  // The first ESC is the byte that is never looked at, and each of the other 69,999 ends an empty
  // segment. Empty segments are skipped but still counted, which makes the bad one number 70000.
  RunResult r = convert_memory(std::string(70000, '\x1b') + "[?7h");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.console.find("Ansi Command #70000 [?7h\n"), std::string::npos) << r.console;
}

TEST(ConvertMemory, SegmentLineShowsOnlyTheTextBeforeANul) {
  RunResult r = convert_memory("\x1b[?7h\0hidden"s);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.console.find("Ansi Command #1 [?7h\n"), std::string::npos) << r.console;
}

// Segments longer than the 65,536 bytes held at once go on in further runs.
TEST(ConvertMemory, LongSegments) {
  const std::string a(65534, 'A');  // "[m" and these fill the first piece exactly
  // HK is 17 * 36 + 20 = 632, the left edge of column 80 (79 * 8). However long the text, the bar
  // stops there, and the next piece starts there. One column to the left is HC, 624.
  const std::string first = "|S0100|c07|B0000HK09|@0000" + a + "\r\n!";
  const ConversionCase cases[] = {
      {"a segment that fills the buffer exactly", "\x1b[m" + a + "\x1b[K", first},
      {"the rest is one more run, from column 80", "\x1b[m" + a + std::string(4466, 'B'),
       first + "|BHK00HK09|@HK00" + std::string(4466, 'B') + "\r\n!"},
      {"pieces keep their escapes", "\x1b[m" + a + "!|\\", first + "|BHK00HK09|@HK00\\!\\|\\\\"},
      {"a NUL in a later piece ends the conversion of the segment",
       "\x1b[m" + a + "BB\0CC"s + std::string(70000, 'D') + "\x1b[mE",
       first + "|BHK00HK09|@HK00BB|BHK00HK09|@HK00E"},
      {"a later piece that starts with a NUL still pulls the cursor back",
       "\x1b[m" + a + "\0"s + "\x1b[Dq", first + "|BHC00HK09|@HC00q"},
      {"a NUL in the first piece drops the rest", "\x1b[mA\0"s + std::string(70000, 'B'),
       "|S0100|c07|B00000809|@0000A"},
      {"text of a command that drops it stays dropped", "\x1b[K" + std::string(140000, 'x'), ""},
  };
  for (const ConversionCase& c : cases) {
    RunResult r = convert_memory(c.input);
    EXPECT_EQ(r.status, 0) << c.name;
    // Compared inside EXPECT_TRUE, so a failure prints the case name and not two strings of 65,000
    // bytes or more.
    EXPECT_TRUE(r.rip == HEADER + c.body + TRAILER) << c.name;
  }
}

// The program against real files, in a folder of its own.
class Program : public testing::Test {
 protected:
  // A new fixture object is made for each test, so no test finds files left by another.
  ScratchFolder folder;
};

TEST_F(Program, ConvertsAFile) {
  write_file("HELLO.ANS", "\x1b[1;33mHello");
  std::string said;
  EXPECT_EQ(run_on_argument("HELLO.ANS", said), 0);
  EXPECT_EQ(said, "Output Filename --> HELLO.RIP\n");
  EXPECT_EQ(read_file("HELLO.RIP"), HEADER + "|S0100|c0E|B00001409|@0000Hello" + TRAILER);
}

TEST_F(Program, OutputLinkedToTheInputIsRefused) {
  const std::string art = "\x1b[1;31mkeep me";
  write_file("ART.ANS", art);
  // ART.ANS gives the output name ART.RIP, a second name of the same file; LINK.RIP reaches it
  // through a symbolic link instead.
  std::filesystem::create_hard_link("ART.ANS", "ART.RIP");
  std::filesystem::create_symlink("ART.ANS", "LINK.RIP");
  for (const char* name : {"ART.ANS", "LINK.ANS"}) {
    if (std::string(name) == "LINK.ANS") std::filesystem::create_symlink("ART.ANS", name);
    std::string said;
    EXPECT_EQ(run_on_argument(name, said), 1) << name;
    // Skips the first line, which names the output file and so differs between the two rounds.
    EXPECT_EQ(said.substr(said.find('\n') + 1), "ERROR: File error has occurred.\n" + USAGE);
    // Opening the output for writing would have emptied the art, so the refusal has to come before
    // that.
    EXPECT_EQ(read_file("ART.ANS"), art);
  }
}

// A write to a full disk ends the run with a file error, whether it fails when the file is
// closed or long before, and then also when a bad segment follows: the file error happened
// first.
TEST_F(Program, FailedWriteIsAFileError) {
  ASSERT_TRUE(std::filesystem::exists("/dev/full"))
      << "this test needs /dev/full, a device whose every write fails with a full disk";
  // The output name made from FULL.ANS is FULL.RIP, so the program writes to the device through
  // this link.
  std::filesystem::create_symlink("/dev/full", "FULL.RIP");
  // About 470 KB of RIP bytes: more than the converter holds before it writes, so that a
  // write is refused before the bad segment is met.
  std::string screens;
  // Each round goes home, draws and erases, so the output grows steadily while the cursor stays on
  // the first line.
  for (int i = 0; i < 20000; ++i) screens += "\x1b[H\x1b[1;31mHello\x1b[2J";
  const struct {
    const char* name;
    std::string art;
  } cases[] = {
      {"small art", "\x1b[mHello"},
      {"long art", screens},
      {"long art, then a bad segment", screens + "\x1b[5Zbad"},
  };
  for (const auto& c : cases) {
    write_file("FULL.ANS", c.art);
    std::string said;
    // The third case holds a segment without a command letter, which alone would give status 3;
    // status 1 shows that the earlier file error wins.
    EXPECT_EQ(run_on_argument("FULL.ANS", said), 1) << c.name;
    // The whole text is compared, so an unknown-command line or a segment line from the bad
    // segment would fail here.
    EXPECT_EQ(said, "Output Filename --> FULL.RIP\nERROR: File error has occurred.\n" + USAGE)
        << c.name;
  }
}

}  // namespace
}  // namespace zux
