// The command line of ansiflat run as a user runs it, in a folder of its own for each test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/read_file.h"

namespace zux::flat {

namespace fs = std::filesystem;

using bench::read_file;

inline void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string rows_of(int count) {
  std::string art;
  for (int i = 1; i <= count; ++i)
    art += "\x1b[1;3" + std::to_string(i % 8) + "mrow " + std::to_string(i) + "\r\n";
  return art;
}

// Every file below `folder` by its path there, with its bytes.
inline std::map<std::string, std::string> files_below(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = read_file(entry.path());
    }
  }
  return files;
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
    write_file(dir / "TALL.ANS", rows_of(100));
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

}  // namespace zux::flat
