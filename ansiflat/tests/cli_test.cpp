// The command line, run as a user runs it: names, options, messages and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ansiflat/tests/command_line.h"
#include "art/tests/sauce.h"
#include "bench/read_file.h"
#include "flatten/flatten.h"
#include "flatten/picture.h"
#include "rip/rip.h"
#include "rip2png/render.h"

namespace zux::flat {
namespace {

namespace fs = std::filesystem;

// The expected bytes come from calling flatten_memory in the test's own process, so this checks
// what the program adds around it: the output's name, the silent success and the bytes reaching
// the file unchanged. LOGO.ANS is written by SetUp in command_line.h.
TEST_F(CommandLine, WritesNameFlatAnsBesideTheInput) {
  Outcome r = ansiflat("LOGO.ANS");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir / "LOGO.FLAT.ANS"),
            flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes);
}

// The cut applies to the file's own name and not to its path: art.d/my.logo.ans becomes
// my.FLAT.ANS, still inside art.d, although the folder has a dot of its own.
TEST_F(CommandLine, CutsTheNameAtItsFirstDotAsZuxDoes) {
  fs::create_directories(dir / "art.d");
  write_file(dir / "art.d" / "my.logo.ans", "x");
  EXPECT_EQ(ansiflat("art.d/my.logo.ans").status, 0);
  EXPECT_TRUE(fs::exists(dir / "art.d" / "my.FLAT.ANS"));
}

TEST_F(CommandLine, RipWritesWhatZuxWritesForTheFlattenedFile) {
  Outcome r = ansiflat("--rip LOGO.ANS");
  ASSERT_EQ(r.status, 0) << r.err;
  // Kept in memory because zux, run below, writes its result under the same name, LOGO.RIP.
  std::string ours = read_file(dir / "LOGO.RIP");
  // Without this removal, a zux run that wrote nothing would leave our own file to be compared
  // with itself.
  fs::remove(dir / "LOGO.RIP");
  ASSERT_EQ(run(ZUX_PROGRAM, "LOGO.FLAT.ANS").status, 0);
  // Two empty results would compare equal, so the file must first be shown to hold something.
  EXPECT_FALSE(ours.empty());
  EXPECT_EQ(ours, read_file(dir / "LOGO.RIP"));
}

// The credit of the art: a title, an author and a comment line, after a SUB.
std::string credited(const std::string& art, int width) {
  std::string record = sauce_record(width, false, 1);
  record.replace(7, 9, "Harbour  ");
  record.replace(42, 6, "Artist");
  return art + '\x1A' + sauce_comments() + record;
}

// The record at the end of a file, from its comments, and the bytes before its SUB.
std::string sauce_of(const std::string& file, std::string& before) {
  std::size_t sub = file.rfind('\x1A');
  before = sub == std::string::npos ? file : file.substr(0, sub);
  return sub == std::string::npos ? "" : file.substr(sub + 1);
}

unsigned field(const std::string& record, std::size_t at, int bytes) {
  unsigned value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value * 256 + static_cast<unsigned char>(record[at + i]);
  return value;
}

TEST_F(CommandLine, KeepsTheArtistsCreditInTheFlattenedArtAndWithSauceInTheRipFile) {
  write_file(dir / "HARBOUR.ANS", credited("\x1b[44mharbour", 79));
  Outcome r = ansiflat("--rip HARBOUR.ANS");
  EXPECT_EQ(r.status, 0);
  std::string plain_rip = read_file(dir / "HARBOUR.RIP");
  std::string flat;
  std::string record = sauce_of(read_file(dir / "HARBOUR.FLAT.ANS"), flat);
  ASSERT_EQ(record.size(), 5 + 64 + 128u);
  EXPECT_EQ(record.substr(0, 69), sauce_comments());
  record = record.substr(69);
  EXPECT_EQ(record.substr(0, 16), "SAUCE00Harbour  ");
  EXPECT_EQ(record.substr(42, 6), "Artist");
  EXPECT_EQ(field(record, 90, 4), flat.size());
  EXPECT_EQ(field(record, 95, 1), 1u);   // ANSi
  EXPECT_EQ(field(record, 96, 2), 80u);  // as wide as the flattened art, not 79
  EXPECT_EQ(plain_rip.find('\x1A'), std::string::npos);

  ASSERT_EQ(ansiflat("--rip --sauce HARBOUR.ANS").status, 0);
  std::string rip;
  std::string rip_record = sauce_of(read_file(dir / "HARBOUR.RIP"), rip);
  // The record begins a line: on that of the closing commands a "|" would start a command.
  EXPECT_EQ(rip, plain_rip + "\r\n");
  ASSERT_EQ(rip_record.size(), 5 + 64 + 128u);
  rip_record = rip_record.substr(69);
  EXPECT_EQ(rip_record.substr(0, 16), "SAUCE00Harbour  ");
  EXPECT_EQ(field(rip_record, 90, 4), rip.size());
  EXPECT_EQ(field(rip_record, 95, 1), 3u);  // RIPScript
  EXPECT_EQ(field(rip_record, 96, 2), 640u);
  EXPECT_EQ(field(rip_record, 98, 2), 350u);
  EXPECT_EQ(field(rip_record, 100, 2), 16u);
  // zux reads the flattened art only up to its SUB: the same RIP file as with no record.
  Outcome zux = run(ZUX_PROGRAM, "HARBOUR.FLAT.ANS");
  EXPECT_EQ(zux.status, 0);
  EXPECT_EQ(read_file(dir / "HARBOUR.RIP"), plain_rip);
}

// Art whose RIP file, with the line break before the record, is 8458 bytes: the record's
// size field would hold a line feed and then "!".
TEST_F(CommandLine, LeavesOutASauceRecordWhoseSizeWouldReadAsRipCommands) {
  write_file(dir / "SIZE.ANS", read_file(std::string(ANSIFLAT_REGRESSIONS) +
                                         "/sauce-rip-file-size-8458-lf-bang-after-line-end.ans"));
  ASSERT_EQ(ansiflat("--rip SIZE.ANS").status, 0);
  std::string plain_rip = read_file(dir / "SIZE.RIP");
  Outcome r = ansiflat("--rip --sauce SIZE.ANS");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("ansiflat: SIZE.ANS: the RIP file is written without the SAUCE record: "
                       "the file's size, as the record gives it, would read as RIP commands on "
                       "a RIP terminal; the flattened art keeps the record\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(read_file(dir / "SIZE.RIP"), plain_rip);
  EXPECT_TRUE(ends_in_sauce(read_file(dir / "SIZE.FLAT.ANS")));
}

TEST_F(CommandLine, NotesASauceWidthOtherThan80) {
  write_file(dir / "NARROW.ANS", credited("narrow", 79));
  write_file(dir / "WIDE.ANS", credited("wide", 80));
  Outcome r = ansiflat("NARROW.ANS WIDE.ANS");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("ansiflat: NARROW.ANS: its SAUCE record gives a width of 79 columns, so "
                       "it is read 79 wide: --width 80 reads it as an 80-column screen shows it"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("WIDE.ANS:"), std::string::npos) << r.err;
  EXPECT_EQ(ansiflat("--width 80 NARROW.ANS").err, "");
  // The flattened file says 80 columns, as it now is.
  std::string flat;
  std::string record = sauce_of(read_file(dir / "NARROW.FLAT.ANS"), flat);
  ASSERT_EQ(record.size(), 5 + 64 + 128u);
  EXPECT_EQ(field(record.substr(69), 96, 2), 80u);
}

// The cells of the screen, drawn one by one, each in its own colours.
struct ShownCell {
  // Both count from 1, as the cursor positions in the art do; drawn_by_hand takes the 1 off again.
  int row = 1;
  int col = 1;
  Cell cell;
};

// Starts from a window of default cells, sets the listed ones and has draw_window paint the
// result, so a test names only the cells that differ from blank. The positions are not checked: a
// row or column outside the window would index past the vector.
rip2png::Screen drawn_by_hand(const std::vector<ShownCell>& cells) {
  std::vector<Cell> window(WINDOW_ROWS * SCREEN_COLS);
  for (const ShownCell& c : cells) {
    // Cells lie row after row: with 80 columns, row 2, column 79 is index (2 - 1) * 80 + 79 - 1 =
    // 158.
    window[static_cast<std::size_t>((c.row - 1) * SCREEN_COLS + c.col - 1)] = c.cell;
  }
  return draw_window(window);
}

// Compares pixel by pixel, left to right and top to bottom, and stops at the first mismatch; an
// empty string means the screens are equal. Tests compare the result with "", so a failure prints
// a place and two colours instead of two whole screens. Pass the screen under test as `a` and the
// expected one as `b`, as the message reads "colour a, not b".
std::string first_difference(const rip2png::Screen& a, const rip2png::Screen& b) {
  for (int y = 0; y < rip2png::SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < rip2png::SCREEN_WIDTH; ++x) {
      if (rip2png::pixel_at(a, x, y) != rip2png::pixel_at(b, x, y)) {
        // A cell is 8 by 8 pixels, and the message counts cells from 1: y = 17 gives 17 / 8 + 1 =
        // row 3, and x = 639 gives column 80.
        return "row " + std::to_string(y / 8 + 1) + ", column " + std::to_string(x / 8 + 1) +
               ": colour " + std::to_string(rip2png::pixel_at(a, x, y)) + ", not " +
               std::to_string(rip2png::pixel_at(b, x, y));
      }
    }
  }
  return "";
}

// Bright backgrounds (SGR 100-107 and iCE colours) and the backgrounds of column 80 are drawn
// in their own colours on the RIP screen: rip2png's picture of the RIP file equals the cells
// drawn by hand on every pixel, and the flattened art, read with iCE colours, draws them too.
TEST_F(CommandLine, RipDrawsEveryCellInItsOwnColours) {
  write_file(dir / "BRIGHT.ANS",
             "\x1b[1;31;104mAB\x1b[0;32;41m ok\x1b[1;80H\x1b[33;44mZ"
             "\x1b[2;79H\x1b[1;37;105m|!\x1b[3;1H\x1b[0;5;30;46m\xb1\x1b[3;80H\xdc");
  write_file(dir / "ICE.ANS", with_sauce("\x1b[3;1H\x1b[0;5;30;46m\xb1\x1b[3;80H\xdc", 80, true));
  const std::vector<ShownCell> expected = {
      {1, 1, {'A', 9, 12}}, {1, 2, {'B', 9, 12}},  {1, 3, {' ', 2, 1}},    {1, 4, {'o', 2, 1}},
      {1, 5, {'k', 2, 1}},  {1, 80, {'Z', 3, 4}},  {2, 79, {'|', 15, 13}}, {2, 80, {'!', 15, 13}},
      {3, 1, {0xb1, 0, 6}}, {3, 80, {0xdc, 0, 6}},
  };
  Outcome r = ansiflat("--rip BRIGHT.ANS ICE.ANS");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "ansiflat: BRIGHT.ANS: 2 cells blink in the art; a RIP screen cannot blink, so they "
            "are shown steady\n"
            "ansiflat: 2 files: 2 converted (1 with notes), 0 failed; 4 files written\n");
  std::string rip = read_file(dir / "BRIGHT.RIP");
  rip2png::Renderer renderer = rip2png::start_renderer(rip2png::Start::CLEAN);
  rip2png::render_rip(renderer, rip);
  EXPECT_EQ(first_difference(renderer.screen, drawn_by_hand(expected)), "");
  // zux's drawing of the flattened art comes first, the file's end last.
  ASSERT_EQ(run(ZUX_PROGRAM, "BRIGHT.FLAT.ANS").status, 0);
  std::string zux_rip = read_file(dir / "BRIGHT.RIP");
  ASSERT_TRUE(zux_rip.ends_with("|#|#|#"));
  EXPECT_TRUE(rip.starts_with(zux_rip.substr(0, zux_rip.size() - 6)));
  EXPECT_TRUE(rip.ends_with("|#|#|#"));
  EXPECT_GT(rip.size(), zux_rip.size());
  FlatResult viewer = flatten_memory(with_sauce(read_file(dir / "BRIGHT.FLAT.ANS"), 80, true), {});
  EXPECT_EQ(first_difference(draw_window(viewer.pages.front().window), drawn_by_hand(expected)),
            "");
  // iCE colours from the SAUCE record: the blink of the third row is a bright background.
  rip2png::Renderer ice = rip2png::start_renderer(rip2png::Start::CLEAN);
  rip2png::render_rip(ice, read_file(dir / "ICE.RIP"));
  EXPECT_EQ(
      first_difference(ice.screen, drawn_by_hand({{3, 1, {0xb1, 0, 14}}, {3, 80, {0xdc, 0, 14}}})),
      "");
}

TEST_F(CommandLine, WritesElsewhereOrToStandardOutput) {
  EXPECT_EQ(ansiflat("-o other.ans LOGO.ANS").status, 0);
  std::string flat = read_file(dir / "other.ans");
  EXPECT_EQ(flat, flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes);
  Outcome r = ansiflat("-o - LOGO.ANS");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, flat);
  // Checked after both runs: naming an output with -o, be it a file or standard output, replaces
  // the default name and does not add to it.
  EXPECT_FALSE(fs::exists(dir / "LOGO.FLAT.ANS"));
}

// A pipe, like a device such as /dev/null, is written where it is: a file renamed into its
// place would take the pipe away.
TEST_F(CommandLine, WritesIntoAPipeAndLeavesItAPipe) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The reader has to be running beside the program, since opening a pipe for writing waits until
  // someone opens it for reading; that is why this test builds its own shell line instead of
  // calling run(). The timeout ends cat after 20 seconds if nobody ever writes to the pipe.
  std::string reader = "cd '" + dir.string() + "' && (timeout 20 cat pipe >got.txt &) && ";
  ASSERT_EQ(std::system((reader + "'" ANSIFLAT_PROGRAM "' -o pipe LOGO.ANS").c_str()), 0);
  // The reader runs in the background and may still be copying when the shell returns, so the
  // result is polled every 20 ms, up to 100 times, or about 2 seconds.
  for (int tries = 0; tries < 100 && read_file(dir / "got.txt").empty(); ++tries) ::usleep(20000);
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_EQ(read_file(dir / "got.txt"),
            flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes);
}

TEST_F(CommandLine, TakesWidthAndStart) {
  // At width 5 the first line fills rows 1 and 2, and the wrap after J already puts the cursor on
  // row 3. The line end then moves it to row 4, where "row 2" lands. That makes 4 rows with a
  // blank third, and starting at row 2 leaves out row 1.
  write_file(dir / "WIDE.ANS", "ABCDEFGHIJ\r\nrow 2\r\n");
  // One option is given with a space and the other with an equals sign, so both spellings are
  // covered.
  Outcome r = ansiflat("--width 5 --start=2 -o - WIDE.ANS");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      flatten_memory(read_file(dir / "WIDE.ANS"), {.width = 5, .start = 2}).pages.front().bytes);
  // The note goes to standard error, which keeps the art on standard output free of messages.
  EXPECT_NE(r.err.find("ansiflat: WIDE.ANS: rows 1 of 4 left out"), std::string::npos) << r.err;
}

TEST_F(CommandLine, ReportsLimitsOnStandardError) {
  std::string tall;
  // Each row holds one coloured space, enough for it to count as a row of the art. Of the 50 rows
  // the first 44 fit, so the note names 45 to 50.
  for (int i = 0; i < 50; ++i) tall += "\x1b[5;104m \r\n";
  write_file(dir / "TALL.ANS", tall);
  Outcome r = ansiflat("TALL.ANS");
  // Leaving rows out is a note and not a failure, so the status stays 0.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("ansiflat: TALL.ANS: rows 45-50 of 50 left out"), std::string::npos)
      << r.err;
}

// Each refusal: the arguments, what is said (on standard error, or on standard output for
// help and version), the status, and the only files the run may add.
struct RefusalCase {
  const char* args = "";
  // Searched for anywhere in the output, so a fragment is enough and text around it does not
  // matter.
  const char* says = "";
  int status = 0;
  // Paths relative to the test's folder, spelled as files_below gives them, such as
  // adir/LOGO.FLAT.ANS. A row that leaves this out expects no new file.
  std::vector<std::string> written = {};
};

const std::vector<RefusalCase> REFUSALS = {
    // The command line.
    {"", "no input file", 2},
    {"--bogus LOGO.ANS", "unknown option --bogus", 2},
    {"--width 0 LOGO.ANS", "--width must be a whole number from 1 to 4096, not \"0\"", 2},
    {"--width=4097 LOGO.ANS", "--width must be a whole number from 1 to 4096", 2},
    {"--start x LOGO.ANS", "--start must be a whole number from 1 to 10000, not \"x\"", 2},
    {"-j0 LOGO.ANS", "--jobs must be a whole number from 1 to 256, not \"0\"", 2},
    {"LOGO.ANS -o", "-o needs a value", 2},
    {"--rip=1 LOGO.ANS", "--rip takes no value", 2},
    {"-o x.ans LOGO.ANS TALL.ANS", "-o names the output of one input, and 2 are given", 2},
    {"--pages --start 2 TALL.ANS", "--pages writes every row from the first: it takes no --start",
     2},
    {"--pages -o - TALL.ANS", "--pages writes files: it cannot write to standard output", 2},
    {"--sauce LOGO.ANS", "--sauce adds to the RIP files: give --rip too", 2},
    {"--start 101 TALL.ANS",
     "ansiflat: TALL.ANS: --start 101 is beyond the art, which has 100 rows", 2},
    {"--start 50 TALL.ANS LOGO.ANS",
     "LOGO.ANS: --start 50 is beyond the art, which has 1 row",
     2,
     {"TALL.FLAT.ANS"}},
    // Files that cannot be read, or are not art; the others of the run are still done.
    {"MISSING.ANS", "cannot read MISSING.ANS: No such file or directory", 1},
    {"adir",
     "ansiflat: adir is a folder with no art files (.ans, .ice, .asc, .diz, .nfo, in any "
     "case)\n",
     1},
    {"-", "art read from standard input (-) needs its output named: -o FILE, or -o -", 2},
    {"-o x.ans adir", "-o names the output of one input, and adir is a folder: use --dir DIR", 2},
    {"--rip -o - -",
     "--rip writes NAME.RIP, and art read from standard input takes NAME from -o FILE", 2},
    // A pattern that matched nothing reaches ansiflat as typed, as cmd.exe passes every one.
    {"'*.XYZ' LOGO.ANS", "ansiflat: no file matches *.XYZ", 1, {"LOGO.FLAT.ANS"}},
    {"'LOG?.TXT'", "ansiflat: no file matches LOG?.TXT", 1},
    {"PIC.PNG", "ansiflat: PIC.PNG is a PNG image, not ANSI art", 1},
    {"PIC.PNG LOGO.ANS", "PIC.PNG is a PNG image, not ANSI art", 1, {"LOGO.FLAT.ANS"}},
    {"APP.EXE", "APP.EXE is a Windows program, not ANSI art", 1},
    {"--rip MENU.RIP", "ansiflat: MENU.RIP is a RIP file, not ANSI art", 1},
    {"MENU.ANS LOGO.ANS", "MENU.ANS is a RIP file, not ANSI art", 1, {"LOGO.FLAT.ANS"}},
    {"PAINTED.ANS", "ansiflat: PAINTED.ANS is a RIP file, not ANSI art", 1},
    {"EMPTY.ANS", "ansiflat: EMPTY.ANS is an empty file, not ANSI art", 1},
    // Outputs that would replace an input, or another output.
    {"-o LOGO.ANS LOGO.ANS",
     "LOGO.ANS: LOGO.ANS would replace the input LOGO.ANS: name another file with -o, or another "
     "folder with --dir",
     1},
    {"-o ./HARD.ANS LOGO.ANS", "LOGO.ANS: ./HARD.ANS would replace the input LOGO.ANS", 1},
    {"DONE.ANS DONE.FLAT.ANS",
     "DONE.ANS: DONE.FLAT.ANS would replace the input DONE.FLAT.ANS: name another folder with "
     "--dir\n",
     1,
     {"DONE.FLAT.ANS.FLAT.ANS"}},
    {"--rip -o LOGO.RIP LOGO.ANS", "LOGO.ANS: LOGO.RIP would be written twice", 1},
    {"logo.v1.ans logo.v2.ans",
     "ansiflat: logo.v2.ans: logo.FLAT.ANS is also an output of logo.v1.ans: nothing of "
     "logo.v2.ans is written",
     1,
     {"logo.FLAT.ANS"}},
    {"-d adir LOGO.ANS sub/LOGO.ANS",
     "sub/LOGO.ANS: adir/LOGO.FLAT.ANS is also an output of LOGO.ANS",
     1,
     {"adir/LOGO.FLAT.ANS"}},
    {"--pages TALL.ANS TALL_02.ANS",
     "TALL_02.ANS: TALL_02.FLAT.ANS is also an output of TALL.ANS",
     1,
     {"TALL.FLAT.ANS", "TALL_02.FLAT.ANS", "TALL_03.FLAT.ANS"}},
    {"LOGO.ANS ./LOGO.ANS",
     "./LOGO.ANS: given twice, the first time as LOGO.ANS",
     1,
     {"LOGO.FLAT.ANS"}},
    // A file ansiflat did not write at the place of an output: nothing of the input is written.
    {"--rip MAIN.ANS",
     "ansiflat: MAIN.ANS: MAIN.RIP is not a file ansiflat wrote, so it is left as it is and "
     "nothing of MAIN.ANS is written: move it away, or give --force to replace it\n",
     1},
    // Outputs that cannot be written: nothing of the input is, and no earlier file changes.
    {"-o no/such/dir/x.ans LOGO.ANS", "cannot write no/such/dir/x.ans", 1},
    {"--rip -d /proc LOGO.ANS", "cannot write /proc/LOGO.FLAT.ANS", 1},
    {"--pages --rip -d /proc TALL.ANS", "cannot write /proc/TALL.FLAT.ANS", 1},
    {"--rip -o BOX.FLAT.ANS LOGO.ANS", "cannot write BOX.RIP: it is a folder", 1},
    // Help and version.
    {"--help", "Usage: ansiflat [OPTIONS] FILE...", 0},
    {"--version", "ansiflat " ANSIFLAT_VERSION "\n", 0},
};

TEST_F(CommandLine, RefusesWhatItCannotDoAndLeavesNothingBehind) {
  ASSERT_TRUE(fs::is_directory("/proc")) << "this test writes into /proc, which no one can";
  fs::create_directories(dir / "adir");
  fs::create_directories(dir / "sub");
  fs::create_directories(dir / "BOX.RIP");
  write_file(dir / "sub" / "LOGO.ANS", "sub");
  write_file(dir / "PIC.PNG", "\x89PNG\r\n\x1a\n");
  write_file(dir / "APP.EXE", "MZ\x90");
  write_file(dir / "MENU.RIP", "!|1K|w0010271610|Y00000100|#|#|#\r\n");
  write_file(dir / "MENU.ANS", "!|1K|w0010271610|Y00000100|#|#|#\r\n");  // known by its bytes
  write_file(dir / "EMPTY.ANS", "");
  write_file(dir / "PAINTED.ANS", "\x01|c0F|B0000HI9Q|#\r\n");  // its lines begin with SOH
  write_file(dir / "ART.RIP", "\x1b[31mart kept as a .RIP");
  write_file(dir / "DONE.ANS", "done");
  write_file(dir / "DONE.FLAT.ANS", "\x1b[2;37;40m\x1b[1;1Hflat");
  write_file(dir / "logo.v1.ans", "one");
  write_file(dir / "logo.v2.ans", "two");
  write_file(dir / "TALL_02.ANS", "the second page's name");
  write_file(dir / "BOX.ANS", "box");
  write_file(dir / "MAIN.ANS", "main menu");
  write_file(dir / "MAIN.RIP", "!|1K|c0F|@0000a menu drawn by hand|#");
  write_file(dir / "OLD.ans", "\x1b[0;30;40m\x1b[2Jthe output of an earlier run");
  fs::create_hard_link(dir / "LOGO.ANS", dir / "HARD.ANS");
  const std::map<std::string, std::string> before = files_below(dir);
  for (const RefusalCase& c : REFUSALS) {
    SCOPED_TRACE(c.args);
    Outcome r = ansiflat(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    std::string said = c.status == 0 ? r.out : r.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    std::map<std::string, std::string> after = files_below(dir);
    for (const std::string& name : c.written) EXPECT_EQ(after.erase(name), 1u) << name;
    EXPECT_EQ(after, before);
    for (const std::string& name : c.written) fs::remove(dir / name);
  }
}

// ---- pages

// The names of each page of TALL.ANS, in order: by default, and with -o page.ans.
struct PageNames {
  // Without an extension, since the test adds .FLAT.ANS and .RIP to it.
  std::string stem;
  // A whole file name: the page number goes before the extension, and the first page has none.
  std::string named;
};

// The 100 rows of TALL.ANS split into pages of 44, 44 and 12 rows, hence three entries.
const PageNames TALL_PAGES[] = {
    {"TALL", "page.ans"},
    {"TALL_02", "page_02.ans"},
    {"TALL_03", "page_03.ans"},
};

TEST_F(CommandLine, WritesEveryPageUnderItsOwnName) {
  Outcome r = ansiflat("--pages --rip TALL.ANS");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  FlatResult expected = flatten_memory(read_file(dir / "TALL.ANS"), {.pages = true});
  // An assertion that stops the test, because the loop below uses the page number as an index into
  // TALL_PAGES.
  ASSERT_EQ(expected.pages.size(), std::size(TALL_PAGES));
  for (std::size_t page = 0; page < expected.pages.size(); ++page) {
    const std::string& stem = TALL_PAGES[page].stem;
    EXPECT_EQ(read_file(dir / (stem + ".FLAT.ANS")), expected.pages[page].bytes);
    fs::path rip = dir / (stem + ".RIP");
    std::string ours = read_file(rip);
    // Removed so that the file read after the zux run can only be the one zux wrote.
    fs::remove(rip);
    ASSERT_EQ(run(ZUX_PROGRAM, stem + ".FLAT.ANS").status, 0);
    EXPECT_FALSE(ours.empty());
    EXPECT_EQ(ours, read_file(rip)) << "zux " << stem << ".FLAT.ANS writes another file";
  }
  // Three pages with two files each, plus LOGO.ANS and TALL.ANS, make 8. The count comes before
  // the second run, which adds files of its own.
  EXPECT_EQ(files_below(dir).size(), 8u);  // the pages and the two inputs

  ASSERT_EQ(ansiflat("--pages -o page.ans TALL.ANS").status, 0);
  for (std::size_t page = 0; page < expected.pages.size(); ++page) {
    EXPECT_EQ(read_file(dir / TALL_PAGES[page].named), expected.pages[page].bytes);
  }
}

TEST_F(CommandLine, ArtOnOneScreenIsTheSameWithPages) {
  // Exactly one full page. The last row also ends in a line end, which moves the cursor below the
  // page without drawing anything there, and that must not start a second page.
  write_file(dir / "FITS.ANS", rows_of(PAGE_ROWS));
  ASSERT_EQ(ansiflat("--rip FITS.ANS").status, 0);
  std::map<std::string, std::string> without = files_below(dir);
  // Runs over the outputs of the first run and must replace them without --force. An extra page
  // file would show up in the comparison of the two maps.
  Outcome r = ansiflat("--pages --rip FITS.ANS");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(files_below(dir), without);
}

// ---- many files

TEST_F(CommandLine, ManyFilesGiveTheSameFilesAndWordsWhateverTheJobs) {
  fs::create_directories(dir / "out");
  write_file(dir / "PIC.PNG", "\x89PNG\r\n\x1a\n");
  write_file(dir / "logo.v1.ans", "\x1b[32mone");
  write_file(dir / "logo.v2.ans", "\x1b[33mtwo");
  write_file(dir / "BLINK.ANS", "\x1b[5mA");
  const std::string args =
      "--pages --rip -d out TALL.ANS PIC.PNG logo.v1.ans LOGO.ANS logo.v2.ans BLINK.ANS";
  Outcome one = ansiflat("-j 1 " + args);
  std::map<std::string, std::string> written = files_below(dir / "out");
  fs::remove_all(dir / "out");
  fs::create_directories(dir / "out");
  Outcome eight = ansiflat("--jobs=8 " + args);
  EXPECT_EQ(files_below(dir / "out"), written);
  EXPECT_EQ(eight.status, one.status);
  EXPECT_EQ(eight.err, one.err);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err,
            "ansiflat: PIC.PNG is a PNG image, not ANSI art\n"
            "ansiflat: logo.v2.ans: out/logo.FLAT.ANS is also an output of logo.v1.ans: nothing "
            "of logo.v2.ans is written\n"
            "ansiflat: BLINK.ANS: 1 cell blinks in the art; a RIP screen cannot blink, so it is "
            "shown steady\n"
            "ansiflat: 6 files: 4 converted (1 with notes), 2 failed; 12 files written\n");
  EXPECT_EQ(written.size(), 12u);
  EXPECT_EQ(written["TALL_03.FLAT.ANS"],
            flatten_memory(read_file(dir / "TALL.ANS"), {.pages = true}).pages[2].bytes);
  EXPECT_EQ(written["logo.FLAT.ANS"], flatten_memory("\x1b[32mone", {}).pages.front().bytes);
}

// A run holds a few hundred inputs at a time; a clash with an input of an earlier batch is
// still found, and every other input is still done.
TEST_F(CommandLine, FindsAClashAcrossHundredsOfFiles) {
  fs::create_directories(dir / "many");
  std::string args = "-d out";
  for (int i = 0; i < 600; ++i) {
    std::string name = "many/f" + std::to_string(i) + ".ans";
    write_file(dir / name, "\x1b[3" + std::to_string(i % 8) + "mX");
    args += " " + name;
  }
  write_file(dir / "many/f0.v2.ans", "\x1b[31mY");
  fs::create_directories(dir / "out");
  Outcome r = ansiflat(args + " many/f0.v2.ans");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "ansiflat: many/f0.v2.ans: out/f0.FLAT.ANS is also an output of many/f0.ans: "
            "nothing of many/f0.v2.ans is written\n"
            "ansiflat: 601 files: 600 converted (0 with notes), 1 failed; 600 files written\n");
  std::map<std::string, std::string> written = files_below(dir / "out");
  EXPECT_EQ(written.size(), 600u);
  EXPECT_EQ(written["f0.FLAT.ANS"], flatten_memory("\x1b[30mX", {}).pages.front().bytes);
  EXPECT_EQ(written["f599.FLAT.ANS"], flatten_memory("\x1b[37mX", {}).pages.front().bytes);
}

// --menu: a mouse field on each hotkey, a count of them, and a word on the key that cannot
// have one; each page with the fields of its own rows. Without it, a hint and the RIP file
// zux writes.
TEST_F(CommandLine, MenuPutsAMouseFieldOnEachHotkeyOfEachPage) {
  std::ifstream fixture(std::string(ANSIFLAT_FIXTURES) + "/menu.ans", std::ios::binary);
  std::ostringstream menu;
  menu << fixture.rdbuf();
  write_file(dir / "MENU.ANS", menu.str());
  Outcome hinted = ansiflat("--rip MENU.ANS");
  ASSERT_EQ(hinted.status, 0) << hinted.err;
  EXPECT_EQ(hinted.err,
            "ansiflat: MENU.ANS: looks like a menu with 9 hotkeys: --menu makes them clickable "
            "on a RIP screen\n");
  std::string plain = read_file(dir / "MENU.RIP");
  EXPECT_EQ(plain.find("|1M"), std::string::npos);

  Outcome r = ansiflat("--menu MENU.ANS");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "ansiflat: MENU.ANS: the hotkey $ has no mouse field: a click on a RIP screen cannot "
            "send that key, so callers press it on their keyboard\n"
            "ansiflat: MENU.ANS: the hotkey ^ has no mouse field: a click on a RIP screen cannot "
            "send that key, so callers press it on their keyboard\n"
            "ansiflat: MENU.ANS: 9 mouse fields\n");
  std::string rip = read_file(dir / "MENU.RIP");
  std::string drawing = plain.substr(0, plain.size() - std::strlen(RIP_TRAILER));
  EXPECT_EQ(rip.rfind(drawing, 0), 0u) << "the drawing is not what zux writes";
  EXPECT_NE(rip.find("|1M000G0W2N131000000M\r\n!"), std::string::npos) << rip;

  std::string paged = "\x1b[0;37m[A] Apple\r\n[B] Banana\r\n[C] Cherry\r\n";
  for (int row = 3; row < PAGE_ROWS; ++row) paged += "\r\n";
  paged += "[D] Date\r\n[E] Egg\r\n[F] Fig\r\n";
  write_file(dir / "PAGED.ANS", paged);
  ASSERT_EQ(ansiflat("--pages --menu-enter PAGED.ANS").status, 0);
  std::string first = read_file(dir / "PAGED.RIP");
  std::string second = read_file(dir / "PAGED_02.RIP");
  EXPECT_NE(first.find("|1M0000001Z071000000A^M"), std::string::npos) << first;
  EXPECT_EQ(first.find("D^M"), std::string::npos);
  EXPECT_NE(second.find("|1M0000001R071000000D^M"), std::string::npos) << second;
  EXPECT_EQ(second.find("A^M"), std::string::npos);
}

// --menu over a folder: a file with no hotkeys, or none a click can send, says nothing, the
// summary counts the fields and the files that have them; without --menu, such a file gets
// no hint either.
TEST_F(CommandLine, MenuOverAFolderSpeaksOnlyOfTheMenus) {
  fs::create_directories(dir / "art");
  std::ifstream fixture(std::string(ANSIFLAT_FIXTURES) + "/menu.ans", std::ios::binary);
  std::ostringstream menu;
  menu << fixture.rdbuf();
  write_file(dir / "art" / "MENU.ANS", menu.str());
  write_file(dir / "art" / "LOGO.ANS", "\x1b[1;33mThe Board\r\n");
  write_file(dir / "art" / "KEYS.ANS",
             "\x1b[1;37mF1\x1b[0;36m local logon\r\n\x1b[1;37mF2\x1b[0;36m answer modem\r\n"
             "\x1b[1;37mF3\x1b[0;36m jump to dos\r\n");
  fs::create_directories(dir / "out");
  Outcome r = ansiflat("--menu -d out art");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("LOGO"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("KEYS"), std::string::npos) << "keys no click can send, and no field";
  Outcome hinted = ansiflat("--rip -d out art/KEYS.ANS");
  ASSERT_EQ(hinted.status, 0) << hinted.err;
  EXPECT_EQ(hinted.err, "") << "a hint where --menu would write no field";
  EXPECT_NE(r.err.find("ansiflat: art/MENU.ANS: 9 mouse fields\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; 6 files written, 9 mouse fields on 1 menu\n"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace zux::flat
