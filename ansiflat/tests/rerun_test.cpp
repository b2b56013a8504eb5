// ansiflat run again and again on one folder, as a board's art folder lives: its own earlier
// outputs, files it did not write, pages the art no longer has, folders, DOS names and
// standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ansiflat/tests/command_line.h"
#include "driver/driver.h"
#include "flatten/flatten.h"

namespace zux::flat {
namespace {

// The names of the files below `folder`.
std::set<std::string> names_below(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files_below(folder)) names.insert(name);
  return names;
}

// Sets every file of `names` an hour back, so that a file written again shows it.
void age(const fs::path& folder, const std::vector<std::string>& names) {
  auto hour_ago = fs::last_write_time(folder / names.front()) - std::chrono::hours(1);
  for (const std::string& name : names) fs::last_write_time(folder / name, hour_ago);
}

bool aged(const fs::path& file) {
  return fs::file_time_type::clock::now() - fs::last_write_time(file) > std::chrono::minutes(30);
}

const std::vector<std::string> OUTPUTS = {"LOGO.FLAT.ANS",    "LOGO.RIP",         "TALL.FLAT.ANS",
                                          "TALL.RIP",         "TALL_02.FLAT.ANS", "TALL_02.RIP",
                                          "TALL_03.FLAT.ANS", "TALL_03.RIP"};

TEST_F(CommandLine, RunAgainInPlaceItSkipsItsOutputsAndRewritesOnlyWhatChanged) {
  ASSERT_EQ(ansiflat("--pages --rip *.ANS").status, 0);
  age(dir, OUTPUTS);
  Outcome again = ansiflat("--pages --rip *.ANS");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err,
            "ansiflat: 6 files: 2 converted (0 with notes), 0 failed, 4 earlier outputs skipped; "
            "4 pages written, 8 files unchanged\n");
  for (const std::string& name : OUTPUTS) EXPECT_TRUE(aged(dir / name)) << name;

  write_file(dir / "LOGO.ANS", "\x1b[1;32mLOGO, drawn again");
  Outcome edited = ansiflat("--pages --rip *.ANS");
  EXPECT_EQ(edited.status, 0) << edited.err;
  EXPECT_NE(edited.err.find("4 pages written, 6 files unchanged"), std::string::npos);
  EXPECT_EQ(read_file(dir / "LOGO.FLAT.ANS"),
            flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes);
  EXPECT_FALSE(aged(dir / "LOGO.RIP"));
  EXPECT_TRUE(aged(dir / "TALL_02.RIP"));
}

// A flattened file is recognised by its beginning too: the user's own X.FLAT.ANS is art.
TEST_F(CommandLine, AUsersOwnFlatFileIsArt) {
  write_file(dir / "MINE.FLAT.ANS", "\x1b[1;35mmy own art");
  fs::create_directories(dir / "out");
  Outcome r = ansiflat("-d out *.ANS");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("3 files: 3 converted"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(dir / "out/MINE.FLAT.ANS"),
            flatten_memory("\x1b[1;35mmy own art", {}).pages.front().bytes);
}

TEST_F(CommandLine, AFileItDidNotWriteStaysUnlessForced) {
  const std::string menu = "!|1K|c0F|@0000a menu drawn by hand|#";
  write_file(dir / "MAIN.ANS", "\x1b[1;36mMAIN");
  write_file(dir / "MAIN.RIP", menu);
  Outcome r = ansiflat("--rip MAIN.ANS LOGO.ANS");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "ansiflat: MAIN.ANS: MAIN.RIP is not a file ansiflat wrote, so it is left as it is and "
            "nothing of MAIN.ANS is written: move it away, or give --force to replace it\n"
            "ansiflat: 2 files: 1 converted (0 with notes), 1 failed; 1 page written\n");
  EXPECT_EQ(read_file(dir / "MAIN.RIP"), menu);
  EXPECT_FALSE(fs::exists(dir / "MAIN.FLAT.ANS"));
  EXPECT_TRUE(fs::exists(dir / "LOGO.RIP"));

  Outcome forced = ansiflat("--force --rip MAIN.ANS");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(
      read_file(dir / "MAIN.RIP"),
      convert_memory(flatten_memory(read_file(dir / "MAIN.ANS"), {}).pages.front().bytes).rip);
}

// Art redrawn with fewer pages: the earlier pages' files go, and only those ansiflat wrote.
struct StaleCase {
  int rows_before = 0;
  std::string run_after;
  int rows_after = 0;
  std::set<std::string> stems_left;
};

const StaleCase STALE_CASES[] = {
    {100, "--pages --rip", 50, {"TALL", "TALL_02"}},
    {100, "--rip", 100, {"TALL"}},
    {4300, "--pages --rip", 100, {"TALL", "TALL_02", "TALL_03"}},
};

TEST_F(CommandLine, PagesTheArtNoLongerHasGo) {
  const std::string drawn_by_hand = "!|1K|@0000a page of my own|#";
  for (const StaleCase& c : STALE_CASES) {
    SCOPED_TRACE(c.run_after + " " + std::to_string(c.rows_before));
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_file(dir / "TALL.ANS", rows_of(c.rows_before));
    ASSERT_EQ(ansiflat("--pages --rip TALL.ANS").status, 0);
    write_file(dir / "TALL_04.RIP", drawn_by_hand);
    write_file(dir / "TALL.ANS", rows_of(c.rows_after));
    Outcome r = ansiflat(c.run_after + " TALL.ANS");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("TALL.ANS: removed "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("of a page the art no longer has"), std::string::npos) << r.err;
    std::set<std::string> expected = {"TALL.ANS", "TALL_04.RIP"};
    for (const std::string& stem : c.stems_left) {
      expected.insert(stem + ".FLAT.ANS");
      expected.insert(stem + ".RIP");
    }
    EXPECT_EQ(names_below(dir), expected);
    EXPECT_EQ(read_file(dir / "TALL_04.RIP"), drawn_by_hand);
  }
}

TEST_F(CommandLine, AFolderGivesItsArtAndRGoesIntoItsSubFolders) {
  fs::create_directories(dir / "art/sub");
  fs::create_directories(dir / "out");
  write_file(dir / "art/ONE.ans", "one");
  write_file(dir / "art/two.ICE", "two");
  write_file(dir / "art/notes.txt", "not art by its name");
  write_file(dir / "art/sub/THREE.Ans", "three");
  Outcome flat = ansiflat("-d out art");
  EXPECT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(names_below(dir / "out"), (std::set<std::string>{"ONE.FLAT.ANS", "two.FLAT.ANS"}));
  Outcome deep = ansiflat("-r --rip -d out art");
  EXPECT_EQ(deep.status, 0) << deep.err;
  EXPECT_EQ(names_below(dir / "out"),
            (std::set<std::string>{"ONE.FLAT.ANS", "ONE.RIP", "two.FLAT.ANS", "two.RIP",
                                   "sub/THREE.FLAT.ANS", "sub/THREE.RIP"}));
  EXPECT_EQ(read_file(dir / "out/sub/THREE.FLAT.ANS"),
            flatten_memory("three", {}).pages.front().bytes);
  EXPECT_EQ(ansiflat("-r art").status, 0);
  EXPECT_EQ(read_file(dir / "art/sub/THREE.FLAT.ANS"),
            flatten_memory("three", {}).pages.front().bytes);
}

TEST_F(CommandLine, RReportsASubFolderItCannotReadAndTakesTheRest) {
  fs::create_directories(dir / "art/locked");
  write_file(dir / "art/ONE.ans", "one");
  write_file(dir / "art/locked/TWO.ans", "two");
  fs::permissions(dir / "art/locked", fs::perms::none);
  for (const fs::path& writable : {dir, dir / "art"}) fs::permissions(writable, fs::perms::all);
  // Root reads every folder, so a test run as root runs ansiflat as the user nobody, as a
  // sysop's own account would run it.
  Outcome r;
  if (::geteuid() == 0) {
    ASSERT_EQ(std::system("command -v setpriv >/dev/null"), 0)
        << "this test needs setpriv (util-linux) to run ansiflat as a user who cannot read a "
           "folder";
    r = run("setpriv", "--reuid=nobody --regid=nogroup --clear-groups '" +
                           std::string(ANSIFLAT_PROGRAM) + "' -r art");
  } else {
    r = ansiflat("-r art");
  }
  fs::permissions(dir / "art/locked", fs::perms::owner_all);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cannot read the folder art/locked (Permission denied): no art in it is "
                       "converted"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(names_below(dir / "art"),
            (std::set<std::string>{"ONE.ans", "ONE.FLAT.ANS", "locked/TWO.ans"}));
}

TEST_F(CommandLine, DosNamesFitEightCharactersAndClashesAreReported) {
  fs::create_directories(dir / "dos");
  write_file(dir / "LONGNAME12.ANS", "\x1b[31mtwelve");
  write_file(dir / "LONGNAME34.ANS", "\x1b[32mthirty-four");
  write_file(dir / "TALLNAME9.ANS", rows_of(100));
  Outcome r = ansiflat("--dos --pages --rip -d dos LONGNAME12.ANS LONGNAME34.ANS TALLNAME9.ANS");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ansiflat: LONGNAME34.ANS: dos/LONGNAME.FLT is also an output of "
                       "LONGNAME12.ANS: nothing of LONGNAME34.ANS is written\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(
      names_below(dir / "dos"),
      (std::set<std::string>{"LONGNAME.FLT", "LONGNAME.RIP", "TALLNAME.FLT", "TALLNAME.RIP",
                             "TALLN_02.FLT", "TALLN_02.RIP", "TALLN_03.FLT", "TALLN_03.RIP"}));
  EXPECT_EQ(read_file(dir / "dos/LONGNAME.FLT"),
            flatten_memory("\x1b[31mtwelve", {}).pages.front().bytes);
}

TEST_F(CommandLine, ReadsArtFromStandardInput) {
  const std::string logo = flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes;
  Outcome piped = ansiflat("-o - - <LOGO.ANS");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, logo);
  Outcome named = ansiflat("--rip -o menu.ans - <LOGO.ANS");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(read_file(dir / "menu.ans"), logo);
  EXPECT_EQ(read_file(dir / "menu.RIP"), convert_memory(logo).rip);
  write_file(dir / "BLINK.ANS", "\x1b[5mA");
  Outcome blinking = ansiflat("-o - - <BLINK.ANS");
  EXPECT_EQ(blinking.err,
            "ansiflat: standard input: 1 cell blinks in the art; a RIP screen cannot blink, so it "
            "is shown steady\n");
}

}  // namespace
}  // namespace zux::flat
