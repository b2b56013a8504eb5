// The command line, run as a user runs it: names, options, messages and exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ansiflat/flat.h"

namespace zux::flat {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class CommandLine : public testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("ansiflat-cli-" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_file(dir / "LOGO.ANS", "\x1b[1;33;44mLOGO\x1b[0m\r\n");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a program in the test's folder with the arguments as the shell reads them.
  Outcome run(const std::string& program, const std::string& args) {
    std::string command =
        "cd '" + dir.string() + "' && '" + program + "' " + args + " >stdout.txt 2>stderr.txt";
    int raw = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(dir / "stdout.txt");
    r.err = read_file(dir / "stderr.txt");
    fs::remove(dir / "stdout.txt");
    fs::remove(dir / "stderr.txt");
    return r;
  }
  Outcome ansiflat(const std::string& args) { return run(ANSIFLAT_PROGRAM, args); }
};

TEST_F(CommandLine, WritesNameFlatAnsBesideTheInput) {
  Outcome r = ansiflat("LOGO.ANS");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir / "LOGO.FLAT.ANS"),
            flatten_memory(read_file(dir / "LOGO.ANS"), {}).bytes);
}

TEST_F(CommandLine, CutsTheNameAtItsFirstDotAsZuxDoes) {
  fs::create_directories(dir / "art.d");
  write_file(dir / "art.d" / "my.logo.ans", "x");
  EXPECT_EQ(ansiflat("art.d/my.logo.ans").status, 0);
  EXPECT_TRUE(fs::exists(dir / "art.d" / "my.FLAT.ANS"));
}

TEST_F(CommandLine, RipWritesWhatZuxWritesForTheFlattenedFile) {
  Outcome r = ansiflat("--rip LOGO.ANS");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string ours = read_file(dir / "LOGO.RIP");
  fs::remove(dir / "LOGO.RIP");
  ASSERT_EQ(run(ZUX_PROGRAM, "LOGO.FLAT.ANS").status, 0);
  EXPECT_FALSE(ours.empty());
  EXPECT_EQ(ours, read_file(dir / "LOGO.RIP"));
}

TEST_F(CommandLine, WritesElsewhereOrToStandardOutput) {
  EXPECT_EQ(ansiflat("-o other.ans LOGO.ANS").status, 0);
  std::string flat = read_file(dir / "other.ans");
  EXPECT_EQ(flat, flatten_memory(read_file(dir / "LOGO.ANS"), {}).bytes);
  Outcome r = ansiflat("-o - LOGO.ANS");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, flat);
  EXPECT_FALSE(fs::exists(dir / "LOGO.FLAT.ANS"));
}

TEST_F(CommandLine, TakesWidthAndStart) {
  write_file(dir / "WIDE.ANS", "ABCDEFGHIJ\r\nrow 2\r\n");
  Outcome r = ansiflat("--width 5 --start=2 -o - WIDE.ANS");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, flatten_memory(read_file(dir / "WIDE.ANS"), {5, 2}).bytes);
  EXPECT_NE(r.err.find("ansiflat: WIDE.ANS: rows 1 of 4 left out"), std::string::npos) << r.err;
}

TEST_F(CommandLine, ReportsLimitsOnStandardError) {
  std::string tall;
  for (int i = 0; i < 50; ++i) tall += "\x1b[5;104m \r\n";
  write_file(dir / "TALL.ANS", tall);
  Outcome r = ansiflat("TALL.ANS");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("ansiflat: TALL.ANS: rows 45-50 of 50 left out"), std::string::npos)
      << r.err;
}

TEST_F(CommandLine, NeverWritesOverTheInput) {
  write_file(dir / "ART.RIP", "\x1b[31mart kept as a .RIP");
  write_file(dir / "DONE.FLAT.ANS", "\x1b[2;37;40m\x1b[1;1Hflat");
  fs::create_hard_link(dir / "LOGO.ANS", dir / "HARD.ANS");
  const std::string inputs[] = {"ART.RIP", "DONE.FLAT.ANS", "LOGO.ANS", "LOGO.ANS", "LOGO.ANS"};
  const std::string cases[] = {"--rip ART.RIP", "DONE.FLAT.ANS", "-o LOGO.ANS LOGO.ANS",
                               "-o ./HARD.ANS LOGO.ANS", "--rip -o LOGO.RIP LOGO.ANS"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string before = read_file(dir / inputs[i]);
    Outcome r = ansiflat(cases[i]);
    EXPECT_EQ(r.status, 1) << cases[i];
    EXPECT_NE(r.err.find("name another file with -o"), std::string::npos) << cases[i] << r.err;
    EXPECT_EQ(read_file(dir / inputs[i]), before) << cases[i];
  }
  EXPECT_FALSE(fs::exists(dir / "ART.FLAT.ANS"));
  EXPECT_FALSE(fs::exists(dir / "LOGO.RIP"));
}

struct StatusCase {
  const char* args = "";
  int status = 0;
  const char* says = "";  // on standard error, or on standard output for help and version
};

TEST_F(CommandLine, ExitStatuses) {
  fs::create_directories(dir / "adir");
  const StatusCase cases[] = {
      {"", 2, "no input file"},
      {"LOGO.ANS LOGO.ANS", 2, "one input file"},
      {"--bogus LOGO.ANS", 2, "unknown option --bogus"},
      {"--width 0 LOGO.ANS", 2, "bad value for --width"},
      {"--width 4097 LOGO.ANS", 2, "bad value for --width"},
      {"--start x LOGO.ANS", 2, "bad value for --start"},
      {"LOGO.ANS -o", 2, "-o needs a value"},
      {"--rip=1 LOGO.ANS", 2, "--rip takes no value"},
      {"MISSING.ANS", 1, "cannot read MISSING.ANS: No such file or directory"},
      {"adir", 1, "cannot read adir"},
      {"-o no/such/dir/x.ans LOGO.ANS", 1, "cannot write no/such/dir/x.ans"},
      {"--help", 0, "Usage: ansiflat [OPTIONS] IN.ANS"},
      {"--version", 0, "ansiflat " ANSIFLAT_VERSION "\n"},
  };
  for (const StatusCase& c : cases) {
    Outcome r = ansiflat(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    std::string said = c.status == 0 ? r.out : r.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << ": " << said;
  }
}

}  // namespace
}  // namespace zux::flat
