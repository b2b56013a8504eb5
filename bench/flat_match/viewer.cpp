// flat_match viewer FOLDER: for each art file of FOLDER, the share of the 640 by 350 screen's
// pixels on which ansilove -f 80x50 of the flattened art, NAME.FLAT.ANS, agrees with rip2png
// of zux of it, NAME.RIP: how a standard ANSI viewer shows the flattened file. Then the
// summary, and the files equal on every pixel.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"

namespace zux::bench::flat_match {

// ansilove draws the flattened art 80 columns wide, with iCE colours (-i) where it has blink
// for bright backgrounds, as its SAUCE record says.
static bool measure_viewer(const fs::path& file, const GlyphSet&, const fs::path& png,
                           FileFigures& f) {
  flat::FlatResult result = flat::flatten_memory(read_file(file), {});
  fs::path flat = fs::path(png).replace_extension(".FLAT.ANS");
  std::ofstream(flat, std::ios::binary) << result.pages.front().bytes;
  flat::FlatResult as_flat;
  as_flat.width = SCREEN_COLS;
  as_flat.ice = result.pages.front().ice;
  RgbImage theirs;
  bool drawn = ansilove_picture(flat, as_flat, png, theirs);
  fs::remove(flat);
  if (!drawn) return false;
  f.name = file.filename().string();
  f.flat = agreement(rip_picture(result.pages.front()), theirs);
  f.limits = limits_of(result);
  f.pages = static_cast<int>(result.pages.size());
  return true;
}

int compare_viewer(const fs::path& folder) {
  std::vector<FileFigures> figures;
  if (!measure_folder(folder, "pages", measure_viewer, figures)) return 1;
  print_summary(figures);
  long equal = std::count_if(figures.begin(), figures.end(),
                             [](const FileFigures& f) { return f.flat == 100.0; });
  std::printf("equal on every pixel: %ld files\n", equal);
  return 0;
}

}  // namespace zux::bench::flat_match
