// ansiflat run again and again on one folder, as a board's art folder lives: its own earlier
// outputs, files it did not write, pages the art no longer has, folders, DOS names and
// standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ansiflat/tests/command_line.h"
#include "driver/driver.h"
#include "flatten/flatten.h"

namespace zux::flat {
namespace {

// The names of the files below `folder`.
std::set<std::string> names_below(const fs::path& folder) {
  // A set compares whole folders whatever order the files are listed in. Files in sub-folders keep
  // their relative path, such as "sub/THREE.RIP".
  std::set<std::string> names;
  for (const auto& [name, bytes] : files_below(folder)) names.insert(name);
  return names;
}

// Sets every file of `names` an hour back, so that a file written again shows it.
void age(const fs::path& folder, const std::vector<std::string>& names) {
  // The hour is counted from the first file's own time and that one time is given to all. `names`
  // must not be empty, and each file must exist, or last_write_time throws.
  auto hour_ago = fs::last_write_time(folder / names.front()) - std::chrono::hours(1);
  for (const std::string& name : names) fs::last_write_time(folder / name, hour_ago);
}

// Half an hour lies midway between the two cases: a file set back by age() is an hour old, one
// just written only moments, so a slow run does not blur them.
bool aged(const fs::path& file) {
  return fs::file_time_type::clock::now() - fs::last_write_time(file) > std::chrono::minutes(30);
}

// One page of LOGO and three of TALL, with a flat and a RIP file for each: the four pages and
// eight files that the summaries below count.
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
            "0 files written, 8 unchanged\n");
  for (const std::string& name : OUTPUTS) EXPECT_TRUE(aged(dir / name)) << name;

  write_file(dir / "LOGO.ANS", "\x1b[1;32mLOGO, drawn again");
  Outcome edited = ansiflat("--pages --rip *.ANS");
  EXPECT_EQ(edited.status, 0) << edited.err;
  EXPECT_NE(edited.err.find("2 files written, 6 unchanged"), std::string::npos);
  EXPECT_EQ(read_file(dir / "LOGO.FLAT.ANS"),
            flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes);
  EXPECT_FALSE(aged(dir / "LOGO.RIP"));
  EXPECT_TRUE(aged(dir / "TALL_02.RIP"));
}

// A file of the user's named as an output is art like any other, known from ansiflat's own by
// its beginning: its files take its whole name, which no other art's files take, and the run
// does not fail for it, beside the art or in a folder of their own.
struct OwnNameCase {
  std::string args;
  std::set<std::string> written;
  std::string mine_flat;  // the flattened art of the user's file
};

const OwnNameCase OWN_NAME_CASES[] = {
    {"--rip *.ANS",
     {"LOGO.FLAT.ANS", "LOGO.RIP", "TALL.FLAT.ANS", "TALL.RIP", "MINE.FLAT.ANS.FLAT.ANS",
      "MINE.FLAT.ANS.RIP"},
     "MINE.FLAT.ANS.FLAT.ANS"},
    {"--rip -d out *.ANS",
     {"out/LOGO.FLAT.ANS", "out/LOGO.RIP", "out/TALL.FLAT.ANS", "out/TALL.RIP",
      "out/MINE.FLAT.ANS.FLAT.ANS", "out/MINE.FLAT.ANS.RIP"},
     "out/MINE.FLAT.ANS.FLAT.ANS"},
    {"--pages --rip NOTE.RIP mine.flt",
     {"NOTE.RIP.FLAT.ANS", "NOTE.RIP.RIP", "mine.flt.FLAT.ANS", "mine.flt.RIP"},
     "mine.flt.FLAT.ANS"},
};

TEST_F(CommandLine, AUsersFileNamedAsAnOutputIsArtUnderANameOfItsOwn) {
  const std::string mine = "\x1b[1;35mmy own art";
  for (const OwnNameCase& c : OWN_NAME_CASES) {
    SCOPED_TRACE(c.args);
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_file(dir / "LOGO.ANS", "\x1b[1;33;44mLOGO");
    write_file(dir / "TALL.ANS", "\x1b[1;32mTALL");
    for (const char* name : {"MINE.FLAT.ANS", "NOTE.RIP", "mine.flt"}) write_file(dir / name, mine);
    std::set<std::string> before = names_below(dir);
    for (int run = 1; run <= 2; ++run) {
      Outcome r = ansiflat(c.args);
      EXPECT_EQ(r.status, 0) << r.err;
      std::set<std::string> expected = before;
      expected.insert(c.written.begin(), c.written.end());
      EXPECT_EQ(names_below(dir), expected) << "run " << run;
    }
    EXPECT_EQ(read_file(dir / c.mine_flat), flatten_memory(mine, {}).pages.front().bytes);
    EXPECT_EQ(read_file(dir / "MINE.FLAT.ANS"), mine);
  }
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
            "ansiflat: 2 files: 1 converted (0 with notes), 1 failed; 2 files written\n");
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

// With 43 rows to a page, 100 rows make three pages and 50 make two. Without --pages the art has a
// single page, so the second and third go. The 4300 rows make 100 pages, numbered with three
// digits as TALL_002; three pages later use two digits, so the old names must go even for page
// numbers that still exist.
const StaleCase STALE_CASES[] = {
    {100, "--pages --rip", 50, {"TALL", "TALL_02"}},
    {100, "--rip", 100, {"TALL"}},
    {4300, "--pages --rip", 100, {"TALL", "TALL_02", "TALL_03"}},
};

TEST_F(CommandLine, PagesTheArtNoLongerHasGo) {
  const std::string drawn_by_hand = "!|1K|@0000a page of my own|#";
  for (const StaleCase& c : STALE_CASES) {
    SCOPED_TRACE(c.run_after + " " + std::to_string(c.rows_before));
    // The folder is emptied for each case, as files left from the one before would upset the exact
    // comparison of names.
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_file(dir / "TALL.ANS", rows_of(c.rows_before));
    ASSERT_EQ(ansiflat("--pages --rip TALL.ANS").status, 0);
    // This has the name of a fourth page but not the content of one that ansiflat wrote. It is put
    // there after the first run, so that the second run meets it while clearing old pages.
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
    // Equality of the sets checks both ways: no stale file remains, and nothing of the current
    // pages was removed with them.
    EXPECT_EQ(names_below(dir), expected);
    EXPECT_EQ(read_file(dir / "TALL_04.RIP"), drawn_by_hand);
  }
}

TEST_F(CommandLine, AFolderGivesItsArtAndRGoesIntoItsSubFolders) {
  fs::create_directories(dir / "art/sub");
  fs::create_directories(dir / "out");
  // Extensions count in either case, and .ICE as well as .ANS; the output keeps the stem's own
  // spelling, as in two.FLAT.ANS.
  write_file(dir / "art/ONE.ans", "one");
  write_file(dir / "art/two.ICE", "two");
  write_file(dir / "art/notes.txt", "not art by its name");
  write_file(dir / "art/sub/THREE.Ans", "three");
  Outcome flat = ansiflat("-d out art");
  EXPECT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(names_below(dir / "out"), (std::set<std::string>{"ONE.FLAT.ANS", "two.FLAT.ANS"}));
  Outcome deep = ansiflat("-r --rip -d out art");
  EXPECT_EQ(deep.status, 0) << deep.err;
  // With -r the path below the given folder is repeated under the output folder, so
  // art/sub/THREE.Ans lands in out/sub.
  EXPECT_EQ(names_below(dir / "out"),
            (std::set<std::string>{"ONE.FLAT.ANS", "ONE.RIP", "two.FLAT.ANS", "two.RIP",
                                   "sub/THREE.FLAT.ANS", "sub/THREE.RIP"}));
  EXPECT_EQ(read_file(dir / "out/sub/THREE.FLAT.ANS"),
            flatten_memory("three", {}).pages.front().bytes);
  // Without -d the output goes beside its art, in the sub-folder too.
  EXPECT_EQ(ansiflat("-r art").status, 0);
  EXPECT_EQ(read_file(dir / "art/sub/THREE.FLAT.ANS"),
            flatten_memory("three", {}).pages.front().bytes);
}

TEST_F(CommandLine, RReportsASubFolderItCannotReadAndTakesTheRest) {
  fs::create_directories(dir / "art/locked");
  write_file(dir / "art/ONE.ans", "one");
  write_file(dir / "art/locked/TWO.ans", "two");
  fs::permissions(dir / "art/locked", fs::perms::none);
  // The program may run as another user here, who must be able to enter these folders and write
  // ONE.FLAT.ANS.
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
  // The rights come back before the checks, since names_below has to list the locked folder as
  // well.
  fs::permissions(dir / "art/locked", fs::perms::owner_all);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cannot read the folder art/locked (Permission denied): no art in it is "
                       "converted"),
            std::string::npos)
      << r.err;
  // ONE was converted although the run reports failure, and the locked folder holds its art with
  // no output beside it.
  EXPECT_EQ(names_below(dir / "art"),
            (std::set<std::string>{"ONE.ans", "ONE.FLAT.ANS", "locked/TWO.ans"}));
}

TEST_F(CommandLine, DosNamesFitEightCharactersAndClashesAreReported) {
  fs::create_directories(dir / "dos");
  // Cut to eight characters, this name and the next both become LONGNAME. The input named first
  // keeps the output, and the later one is refused whole.
  write_file(dir / "LONGNAME12.ANS", "\x1b[31mtwelve");
  write_file(dir / "LONGNAME34.ANS", "\x1b[32mthirty-four");
  write_file(dir / "TALLNAME9.ANS", rows_of(100));
  Outcome r = ansiflat("--dos --pages --rip -d dos LONGNAME12.ANS LONGNAME34.ANS TALLNAME9.ANS");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ansiflat: LONGNAME34.ANS: dos/LONGNAME.FLT is also an output of "
                       "LONGNAME12.ANS: nothing of LONGNAME34.ANS is written\n"),
            std::string::npos)
      << r.err;
  // TALLNAME9 makes three pages: the first has eight letters of the stem, the others five letters
  // and a three-character number.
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
  // The pages that art from standard input no longer has go, and the message names the input
  // as the others do.
  ASSERT_EQ(ansiflat("--pages -o tall.ans - <TALL.ANS").status, 0);
  Outcome shorter = ansiflat("--pages -o tall.ans - <LOGO.ANS");
  EXPECT_EQ(shorter.status, 0) << shorter.err;
  EXPECT_NE(shorter.err.find("ansiflat: standard input: removed tall_02.ans"), std::string::npos)
      << shorter.err;
  EXPECT_FALSE(fs::exists(dir / "tall_02.ans"));
}

// -o FILE names the files of its input: the RIP file goes beside FILE, from a file as from a
// pipe, and -d makes the folder it names, as -r makes sub-folders.
TEST_F(CommandLine, TheRipFileGoesBesideOAndDMakesItsFolder) {
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "out");
  fs::copy_file(dir / "LOGO.ANS", dir / "in/LOGO.ANS");
  const std::string flat = flatten_memory(read_file(dir / "LOGO.ANS"), {}).pages.front().bytes;
  for (std::string args :
       {"--rip -o out/LOGO.FLAT.ANS in/LOGO.ANS", "--rip -o out/LOGO.FLAT.ANS - <in/LOGO.ANS"}) {
    SCOPED_TRACE(args);
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out");
    Outcome r = ansiflat(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(names_below(dir / "out"), (std::set<std::string>{"LOGO.FLAT.ANS", "LOGO.RIP"}));
    EXPECT_EQ(read_file(dir / "out/LOGO.RIP"), convert_memory(flat).rip);
    EXPECT_EQ(names_below(dir / "in"), (std::set<std::string>{"LOGO.ANS"}));
  }
  Outcome dry = ansiflat("-n -d new/rip LOGO.ANS");
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_FALSE(fs::exists(dir / "new"));
  Outcome made = ansiflat("-d new/rip LOGO.ANS");
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(read_file(dir / "new/rip/LOGO.FLAT.ANS"), flat);
}

// The folders below `folder`, by their paths there.
std::set<std::string> folders_below(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

// A folder ansiflat makes for -d (and for -r, its sub-folders) and leaves with nothing in it,
// because the input that was to be written there failed, is removed again at the end of the
// run; a folder that was there before stays, empty as it is, and so does one that holds a file.
// The input that fails is one whose temporary file's name is too long for the file system,
// though its own names are not: it fails after its folder is made.
TEST_F(CommandLine, AFolderMadeForAnInputThatFailedIsRemovedAgain) {
  const std::string long_name = std::string(240, 'L') + ".ANS";
  write_file(dir / long_name, "hi\r\n");
  fs::create_directories(dir / "art/sub");
  fs::copy_file(dir / "LOGO.ANS", dir / "art/LOGO.ANS");
  fs::copy_file(dir / long_name, dir / "art/sub" / long_name);
  struct Case {
    std::string what;
    std::vector<std::string> there;  // folders made before the run
    std::string args;
    int status;
    std::set<std::string> folders;  // after it, with art and art/sub
  };
  const std::vector<Case> cases = {
      {"a failing input with a new -d folder", {}, "-d new/rip " + long_name, 1, {}},
      {"an unreadable input with a new -d folder", {}, "-d new/rip NOTHERE.ANS", 1, {}},
      {"-r with a new sub-folder whose only input fails", {}, "-r -d out art", 1, {"out"}},
      {"an existing empty folder", {"keep"}, "-d keep " + long_name, 1, {"keep"}},
      {"-r with an existing empty sub-folder", {"out/sub"}, "-r -d out art", 1, {"out", "out/sub"}},
      {"a new folder that holds the file of another input",
       {},
       "-d new LOGO.ANS " + long_name,
       1,
       {"new"}},
      {"--dry-run", {}, "-n --rip -d new/rip LOGO.ANS", 0, {}},
      {"--dry-run with -r", {}, "-n -r --rip -d out art", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : c.there) fs::create_directories(dir / folder);
    Outcome r = ansiflat(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    std::set<std::string> expected = c.folders;
    expected.insert({"art", "art/sub"});
    EXPECT_EQ(folders_below(dir), expected);
    for (const char* folder : {"new", "out", "keep"}) fs::remove_all(dir / folder);
  }
}

// The files ansiflat wrote for art that was deleted or renamed are named in every run, and
// removed with --prune; a file of the user's is neither.
TEST_F(CommandLine, FilesOfArtNoLongerThereAreNamedAndPruneRemovesThem) {
  const std::string drawn_by_hand = "!|1K|@0000a page of my own|#";
  for (std::string out : {"", "rip/"}) {
    SCOPED_TRACE(out);
    std::string d = out.empty() ? "" : "-d rip ";
    ASSERT_EQ(ansiflat("--pages --rip " + d + "LOGO.ANS TALL.ANS").status, 0);
    fs::rename(dir / "LOGO.ANS", dir / "EMBLEM.ANS");
    fs::remove(dir / "TALL.ANS");
    write_file(dir / (out + "OLD.RIP"), drawn_by_hand);
    std::set<std::string> gone = {out + "LOGO.FLAT.ANS",    out + "LOGO.RIP",
                                  out + "TALL.FLAT.ANS",    out + "TALL.RIP",
                                  out + "TALL_02.FLAT.ANS", out + "TALL_02.RIP",
                                  out + "TALL_03.FLAT.ANS", out + "TALL_03.RIP"};
    Outcome named = ansiflat("--pages --rip " + d + "EMBLEM.ANS");
    EXPECT_EQ(named.status, 0) << named.err;
    for (const std::string& name : gone) {
      EXPECT_NE(named.err.find("ansiflat: " + name +
                               ": a file ansiflat wrote for art that is no longer there; --prune "
                               "removes it\n"),
                std::string::npos)
          << named.err;
      EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    EXPECT_EQ(named.err.find("OLD.RIP"), std::string::npos) << named.err;
    EXPECT_NE(named.err.find("; 8 files of art no longer there kept (--prune removes them)"),
              std::string::npos)
        << named.err;
    Outcome pruned = ansiflat("--prune --pages --rip " + d + "EMBLEM.ANS");
    EXPECT_EQ(pruned.status, 0) << pruned.err;
    for (const std::string& name : gone) {
      EXPECT_NE(pruned.err.find("ansiflat: removed " + name), std::string::npos) << pruned.err;
      EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    EXPECT_EQ(read_file(dir / (out + "OLD.RIP")), drawn_by_hand);
    fs::rename(dir / "EMBLEM.ANS", dir / "LOGO.ANS");
    write_file(dir / "TALL.ANS", rows_of(100));
    fs::remove_all(dir / "rip");
    for (const std::string& name : names_below(dir)) {
      if (name != "LOGO.ANS" && name != "TALL.ANS") fs::remove(dir / name);
    }
  }
}

// The lines of a dry run whose step is `verb`, without it and the reason after the name.
std::set<std::string> planned(const std::string& plan, const std::string& verb) {
  std::set<std::string> names;
  std::istringstream lines(plan);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(verb + " ")) continue;
    std::string name = line.substr(verb.size() + 1);
    names.insert(name.substr(0, name.find(": ")));
  }
  return names;
}

// The files that a run wrote (new, or with other bytes) or removed, from the files before.
void changed(const std::map<std::string, std::string>& before,
             const std::map<std::string, std::string>& after, std::set<std::string>& written,
             std::set<std::string>& removed) {
  for (const auto& [name, bytes] : after) {
    auto earlier = before.find(name);
    if (earlier == before.end() || earlier->second != bytes) written.insert(name);
  }
  for (const auto& [name, bytes] : before) {
    if (!after.contains(name)) removed.insert(name);
  }
}

// --dry-run prints the plan and writes nothing; the real run then writes exactly the files it
// names to write, and removes exactly those it names to remove. Over a folder as it lives: new,
// edited, shortened, renamed art, a user's file in the way, and files left unchanged.
TEST_F(CommandLine, DryRunNamesExactlyWhatTheRunThenDoes) {
  fs::create_directories(dir / "art");
  for (int i = 0; i < 12; ++i)
    write_file(dir / ("art/A" + std::to_string(i) + ".ANS"), rows_of(i * 20 + 1));
  ASSERT_EQ(ansiflat("--pages --rip -d rip art").status, 0);
  write_file(dir / "art/A1.ANS", "\x1b[1;31medited");
  write_file(dir / "art/A11.ANS", rows_of(50));
  fs::rename(dir / "art/A2.ANS", dir / "art/B2.ANS");
  write_file(dir / "art/NEW.ANS", "\x1b[1;36mnew");
  write_file(dir / "art/MINE.FLAT.ANS", "\x1b[1;35mmy own art");
  write_file(dir / "rip/A3.RIP", "!|1K|@0000drawn by hand|#");
  for (std::string options : {"--pages --rip -d rip", "--prune --pages --rip -d rip"}) {
    SCOPED_TRACE(options);
    std::map<std::string, std::string> before = files_below(dir);
    Outcome dry = ansiflat("-n " + options + " art");
    EXPECT_EQ(files_below(dir), before) << "the dry run wrote";
    Outcome real = ansiflat(options + " art");
    EXPECT_EQ(dry.status, real.status);
    std::set<std::string> written;
    std::set<std::string> removed;
    changed(before, files_below(dir), written, removed);
    EXPECT_EQ(planned(dry.out, "write"), written) << dry.out;
    EXPECT_EQ(planned(dry.out, "remove"), removed) << dry.out;
    EXPECT_FALSE(written.empty() && removed.empty());
    EXPECT_NE(planned(dry.out, "unchanged"), std::set<std::string>{});
    EXPECT_EQ(planned(dry.out, "keep").count("rip/A3.RIP"), 1u) << dry.out;
  }
}

// The last line counts files: those written, those left unchanged, and every converted file
// that printed a line, a menu's hint included.
TEST_F(CommandLine, TheSummaryCountsFilesAsTheyAre) {
  fs::copy_file(ANSIFLAT_FIXTURES "/menu.ans", dir / "MENU.ANS");
  Outcome first = ansiflat("--pages --rip LOGO.ANS TALL.ANS MENU.ANS");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.err.find("3 files: 3 converted (1 with notes), 0 failed; 10 files written\n"),
            std::string::npos)
      << first.err;
  write_file(dir / "LOGO.ANS", "\x1b[1;32mLOGO, drawn again");
  Outcome again = ansiflat("--pages --rip LOGO.ANS TALL.ANS MENU.ANS");
  EXPECT_NE(again.err.find("3 files: 3 converted (1 with notes), 0 failed; 2 files written, 8 "
                           "unchanged\n"),
            std::string::npos)
      << again.err;
}

}  // namespace
}  // namespace zux::flat
