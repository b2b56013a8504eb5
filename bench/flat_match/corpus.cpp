// flat_match corpus FOLDER: for each art file of FOLDER, the share of the 640 by 350
// screen's pixels on which rip2png of the RIP file of ansiflat --rip agrees with ansilove -f 80x50
// of the original (its first 350 rows), and the same share for zux alone; then the summary.
#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"

namespace zux::bench::flat_match {

static bool measure_screen(const fs::path& file, const GlyphSet& differ, const fs::path& png,
                           FileFigures& f) {
  std::string input = read_file(file);
  flat::FlatResult result = flat::flatten_memory(input, {});
  RgbImage theirs;
  if (!ansilove_picture(file, result, png, theirs)) return false;
  f.name = file.filename().string();
  f.flat = agreement(rip_picture(result.pages.front()), theirs);
  f.alone = agreement(zux_picture(input), theirs);
  f.limits = limits_of(result);
  f.reading = reading_differences(result, differ);
  return true;
}

int compare_corpus(const fs::path& folder) {
  std::vector<FileFigures> figures;
  if (!measure_folder(folder, "zux", measure_screen, figures)) return 1;
  print_summary(figures);
  return 0;
}

}  // namespace zux::bench::flat_match
