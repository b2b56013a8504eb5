// A real SIGINT or SIGTERM sent to a running batch: no temporary file stays, every output
// there is complete, and each input has all of its files of the run or all of the last.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ansiflat/tests/command_line.h"
#include "driver/driver.h"
#include "flatten/flatten.h"

namespace zux::flat {
namespace {

constexpr int INPUTS = 64;
constexpr int ROWS = 3000;  // 70 pages: a batch writes for a good part of a second

bool is_temporary(const fs::path& file) {
  return file.filename().string().find(".ansiflat-") != std::string::npos;
}

bool has_temporary(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (is_temporary(entry.path())) return true;
  }
  return false;
}

// Starts ansiflat on the inputs in `folder`, writing into its sub-folder `out`.
pid_t start_batch(const fs::path& folder, const std::string& out = "out") {
  std::vector<std::string> words = {"ansiflat", "--pages", "--rip", "-j", "2", "-d", out};
  for (int i = 0; i < INPUTS; ++i) words.push_back("A" + std::to_string(i) + ".ANS");
  pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (chdir(folder.c_str()) == 0) execv(ANSIFLAT_PROGRAM, argv.data());
    _exit(127);
  }
  return child;
}

// The page number in an output's name: A7_05.FLAT.ANS is page 5, A7.RIP page 1.
std::size_t page_of(const std::string& name) {
  std::size_t mark = name.find('_');
  return mark == std::string::npos ? 1 : std::stoul(name.substr(mark + 1));
}

// The bytes ansiflat writes to the output `name` for art flattened as `art`.
std::string expected_bytes(const FlatResult& art, const std::string& name) {
  std::size_t page = page_of(name);
  if (page > art.pages.size()) return "no page " + std::to_string(page);
  const std::string& flat = art.pages[page - 1].bytes;
  return name.ends_with(".RIP") ? convert_memory(flat).rip : flat;
}

void write_inputs(const fs::path& folder, const std::string& art) {
  for (int i = 0; i < INPUTS; ++i) write_file(folder / ("A" + std::to_string(i) + ".ANS"), art);
}

// A first, whole run of the batch, then its art changed (every page on blue), so that the run a
// test interrupts replaces every output: `earlier` is the art of the first run, `expected` the
// art of the one interrupted.
class Interrupt : public CommandLine, public testing::WithParamInterface<int> {
 protected:
  const std::string before = rows_of(ROWS);
  const std::string now = "\x1b[44m" + before;
  const FlatResult earlier = flatten_memory(before, {.pages = true});
  const FlatResult expected = flatten_memory(now, {.pages = true});

  void SetUp() override {
    CommandLine::SetUp();
    fs::create_directories(dir / "out");
    write_inputs(dir, before);
    int raw = 0;
    ASSERT_GT(waitpid(start_batch(dir), &raw, 0), 0);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the first run, status " << raw;
    write_inputs(dir, now);
  }
};

// Interrupted at any moment of its writes, the batch leaves each output the first run's or the
// new one, whole.
TEST_P(Interrupt, LeavesNoTemporaryFileAndEachOutputEarlierOrComplete) {
  const int signal_number = GetParam();
  int raw = 0;

  pid_t child = start_batch(dir);
  ASSERT_GT(child, 0);
  bool seen = false;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!seen && waitpid(child, &raw, WNOHANG) == 0 &&
         std::chrono::steady_clock::now() < give_up) {
    seen = has_temporary(dir / "out");
  }
  ASSERT_TRUE(seen) << "the batch ended, or wrote nothing in 30 s, before it could be interrupted";
  kill(child, signal_number);
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << "status " << raw;

  int files = 0;
  int complete = 0;
  for (const auto& [name, bytes] : files_below(dir / "out")) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(is_temporary(name));
    bool is_new = bytes == expected_bytes(expected, name);
    EXPECT_TRUE(is_new || bytes == expected_bytes(earlier, name)) << "half written";
    complete += is_new;
    ++files;
  }
  EXPECT_EQ(files, INPUTS * static_cast<int>(expected.pages.size()) * 2);
  EXPECT_LT(complete, files) << "every output was written: the signal came after the batch";
}

// The inode of the file at `path`, or 0.
ino_t inode_of(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The signal comes the moment the first input's first file is renamed into place, while the
// renames of its 140 files are under way: the input is left with all of them, or none.
TEST_P(Interrupt, LeavesEachInputWithAllOfItsFilesOfOneRun) {
  const int signal_number = GetParam();
  int raw = 0;
  const fs::path firsts[] = {dir / "out/A0.FLAT.ANS", dir / "out/A1.FLAT.ANS"};
  const ino_t inodes[] = {inode_of(firsts[0]), inode_of(firsts[1])};

  pid_t child = start_batch(dir);
  ASSERT_GT(child, 0);
  bool renamed = false;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!renamed && std::chrono::steady_clock::now() < give_up) {
    renamed = inode_of(firsts[0]) != inodes[0] || inode_of(firsts[1]) != inodes[1];
  }
  ASSERT_TRUE(renamed) << "no first file was renamed in 30 s";
  kill(child, signal_number);
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number)
      << "status " << raw << ": the batch ended before the signal";

  std::map<std::string, std::set<bool>> runs;  // of each input, whether its files are new
  for (const auto& [name, bytes] : files_below(dir / "out")) {
    bool is_new = bytes == expected_bytes(expected, name);
    EXPECT_TRUE(is_new || bytes == expected_bytes(earlier, name)) << name << " half written";
    runs[name.substr(0, name.find_first_of("_."))].insert(is_new);
  }
  EXPECT_EQ(runs.size(), static_cast<std::size_t>(INPUTS));
  int whole_new = 0;
  for (const auto& [input, kinds] : runs) {
    EXPECT_EQ(kinds.size(), 1u) << input << " has files of both runs";
    whole_new += kinds == std::set<bool>{true};
  }
  EXPECT_GE(whole_new, 1) << "the input being renamed was not finished";
  EXPECT_LT(whole_new, INPUTS) << "every input was written: the signal came after the batch";
}

// Starts the batch into `out` and sends it `signal_number` at its first temporary file there;
// the status it ended with, or -1 where it ended, or wrote nothing in 30 s, before.
int interrupt_at_first_temporary(const fs::path& folder, const std::string& out,
                                 int signal_number) {
  pid_t child = start_batch(folder, out);
  int raw = 0;
  bool seen = false;
  bool ended = false;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!seen && !ended && std::chrono::steady_clock::now() < give_up) {
    ended = waitpid(child, &raw, WNOHANG) != 0;
    seen = has_temporary(folder / out);
  }
  if (ended) return -1;
  kill(child, seen ? signal_number : SIGKILL);
  waitpid(child, &raw, 0);
  return seen ? raw : -1;
}

// Interrupted before any input is done, a run whose -d folder (and the folder above it) it made
// leaves neither, only its temporary files having been in them; interrupted after an input was
// done, it leaves them with that input's files. The signal comes at the first temporary file,
// and a few tries make sure of one that came before any input was done.
TEST_P(Interrupt, LeavesNoFolderItMadeEmpty) {
  const int signal_number = GetParam();
  bool gone = false;
  for (int attempt = 0; attempt < 5 && !gone; ++attempt) {
    fs::remove_all(dir / "fresh");
    int raw = interrupt_at_first_temporary(dir, "fresh/out", signal_number);
    ASSERT_NE(raw, -1) << "the batch ended, or wrote nothing in 30 s, before the signal";
    ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << "status " << raw;
    gone = !fs::exists(dir / "fresh");
    if (gone) continue;
    EXPECT_FALSE(files_below(dir / "fresh").empty()) << "a folder the run made is left empty";
    EXPECT_FALSE(has_temporary(dir / "fresh/out"));
  }
  EXPECT_TRUE(gone) << "the folders the run made stayed after every signal";
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupt, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
}  // namespace zux::flat
