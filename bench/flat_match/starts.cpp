// flat_match starts FOLDER: how many art files of FOLDER rip2png draws the same, as the RIP
// file of ansiflat --rip, from its hostile start as from its clean one, naming those it does
// not, and the same count for zux alone; status 1 unless all of the flattened files draw the
// same.
#include <cstdio>

#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"
#include "flatten/check.h"

namespace zux::bench::flat_match {

int compare_starts(const fs::path& folder) {
  std::vector<fs::path> files = art_files(folder);
  std::size_t same = 0, alone_same = 0;
  for (const fs::path& file : files) {
    std::string input = read_file(file);
    flat::FlatResult result = flat::flatten_memory(input, {});
    std::string fault = result.status != 0
                            ? "ansiflat ended with status " + std::to_string(result.status)
                            : flat::page_start_fault(result.pages.front());
    if (fault.empty()) {
      ++same;
    } else {
      std::printf("DIFFERS: %s: %s\n", file.filename().c_str(), fault.c_str());
    }
    alone_same += flat::start_fault(input).empty();
  }
  std::printf(
      "flattened: %zu of %zu files draw the same from the hostile start as from the "
      "clean one\n",
      same, files.size());
  std::printf("zux alone: %zu of %zu\n", alone_same, files.size());
  return !files.empty() && same == files.size() ? 0 : 1;
}

}  // namespace zux::bench::flat_match
