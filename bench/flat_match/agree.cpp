// flat_match agree ART RIP.png REFERENCE.png: the share of the RIP screen's pixels on which a
// RIP file's picture and a reference picture of ART agree (the reference snapped to the
// palette, as ansilove's is), then whether ART asks for a bright background in the window:
// "SHARE bright|plain", for bench/terminal_match.sh.
#include <algorithm>
#include <cstdio>

#include "art/art.h"
#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"
#include "rip2png/png_file.h"

namespace zux::bench::flat_match {

// The share of the RIP screen's pixels on which a RIP file's picture and a reference picture
// of ART agree (the reference snapped to the palette, as ansilove's is), then whether ART
// asks for a bright background in the window: "SHARE bright|plain".
int agree(const fs::path& art, const fs::path& rip_png, const fs::path& reference_png) {
  RgbImage ours, theirs;
  std::string error;
  if (!rip2png::load_png(rip_png.c_str(), ours, error) ||
      !rip2png::load_png(reference_png.c_str(), theirs, error)) {
    std::fprintf(stderr, "flat_match: %s\n", error.c_str());
    return 1;
  }
  snap_to_palette(theirs);
  std::string input = read_file(art);
  flat::Terminal read = flat::read_art(input);
  std::vector<flat::Cell> cells = art_cells(read.grid, 1, flat::WINDOW_ROWS);
  bool bright =
      std::any_of(cells.begin(), cells.end(), [](const flat::Cell& c) { return c.bg >= BRIGHT; });
  std::printf("%.2f %s\n", agreement(ours, theirs), bright ? "bright" : "plain");
  return 0;
}

}  // namespace zux::bench::flat_match
