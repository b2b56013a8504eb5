#include "tests/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "driver/driver.h"
#include "tests/printed.h"

namespace zux {

namespace fs = std::filesystem;

// The folder is named for the test and made unique by mkdtemp, so that two builds' suites
// running at once on one machine never share it.
ScratchFolder::ScratchFolder() : old_dir_(fs::current_path()) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "zux-test-" + std::string(test->test_suite_name()) + "." + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  std::string path = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  if (mkdtemp(path.data()) == nullptr)
    throw fs::filesystem_error("mkdtemp", path, std::error_code(errno, std::generic_category()));
  dir_ = path;
  fs::current_path(dir_);
}

ScratchFolder::~ScratchFolder() {
  // Leaves the folder first, so the process never stands in a deleted one.
  fs::current_path(old_dir_);
  fs::remove_all(dir_);
}

void write_file(const fs::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string read_file(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The banner ends with its second empty line.
int run_on_argument(const char* arg, std::string& said) {
  const char* argv[] = {"zux", arg};
  int status = 0;
  said = printed_by(STDOUT_FILENO, [&] { status = run_program(2, argv); });
  // With "A\n\nB\n\nC" the pairs are at 1 and 4, so six characters go and "C" stays.
  said.erase(0, said.find("\n\n", said.find("\n\n") + 2) + 2);
  return status;
}

}  // namespace zux
