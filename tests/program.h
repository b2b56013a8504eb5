// The program run as from the command line, on real files in a scratch folder: the one way the
// unit tests do it.
#pragma once

#include <filesystem>
#include <string>

namespace zux {

// A folder of the current test's own, made empty and current while the object lives; removed,
// and the folder that was current restored, when it goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path old_dir_;
  std::filesystem::path dir_;
};

void write_file(const std::filesystem::path& name, const std::string& bytes);
// The bytes of a file; empty when there is none.
std::string read_file(const std::filesystem::path& name);

// Runs the program on one argument in the current folder; returns its exit status, and in
// `said` what it printed after the banner.
int run_on_argument(const char* arg, std::string& said);

}  // namespace zux
