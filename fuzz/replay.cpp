/*
 * Turns each path argument into a list of files, reads each file whole and hands its bytes to the
 * check, whose returned string decides between a pass and a FAIL line. A failure does not stop the
 * run, so the closing counts cover all the arguments.
 */
#include "fuzz/replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zux {

namespace {

namespace fs = std::filesystem;

// The cases under a path, sorted so that the report reads the same on every run.
std::vector<fs::path> cases_of(const fs::path& path) {
  std::vector<fs::path> cases;
  // A file named outright is a case even if its name starts with a dot.
  if (!fs::is_directory(path)) {
    cases.push_back(path);
    return cases;
  }
  for (const auto& entry : fs::recursive_directory_iterator(path))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
      cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

// Empty when the case holds; otherwise what broke.
std::string replay(const fs::path& file, CaseCheck check) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be read";
  // The extra parentheses keep this from parsing as a function declaration. An empty file is still
  // checked, as an empty string.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return check(bytes);
}

}  // namespace

int replay_cases(int argc, char** argv, CaseCheck check) {
  int passed = 0, failed = 0;
  for (int i = 1; i < argc; ++i) {
    if (!fs::exists(argv[i])) {
      std::printf("FAIL %s: no such file or folder\n", argv[i]);
      ++failed;
      continue;
    }
    for (const fs::path& file : cases_of(argv[i])) {
      std::string fault = replay(file, check);
      if (fault.empty()) {
        ++passed;
      } else {
        std::printf("FAIL %s: %s\n", file.c_str(), fault.c_str());
        ++failed;
      }
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  // An empty folder gives 0 passed, 0 failed and exits 1.
  return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace zux
