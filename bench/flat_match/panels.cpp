// flat_match panels ART OUT.png: three panels side by side: ansilove, zux alone, and
// ansiflat + zux, each captioned with its share of pixels equal to ansilove's.
#include <cstdio>

#include "bench/flat_match/flat_match.h"
#include "bench/read_file.h"
#include "bench/sheet.h"
#include "rip2png/png_file.h"
#include "rip2png/screen.h"

namespace zux::bench::flat_match {

int draw_panels(const fs::path& art, const fs::path& out) {
  std::string input = read_file(art);
  fs::path png = scratch_png();
  flat::FlatResult result = flat::flatten_memory(input, {});
  RgbImage theirs;
  if (!ansilove_picture(art, result, png, theirs)) return 1;
  fs::remove(png);
  const RgbImage panels[] = {theirs, zux_picture(input), rip_picture(result.pages.front())};
  char flat_caption[64], alone_caption[64];
  std::snprintf(alone_caption, sizeof alone_caption, "zux alone: %.1f%% agree",
                agreement(panels[1], theirs));
  std::snprintf(flat_caption, sizeof flat_caption, "ansiflat + zux: %.1f%% agree",
                agreement(panels[2], theirs));
  const std::string captions[] = {"ansilove -f 80x50", alone_caption, flat_caption};
  RgbImage screens[3];  // the screen's rows only
  for (int i = 0; i < 3; ++i) {
    screens[i] = rip2png::make_image(rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT, 0);
    rip2png::paste(screens[i], panels[i], 0, 0);
  }
  std::string error;
  if (!rip2png::save_png(sheet_of(screens, captions), out.c_str(), error)) {
    std::fprintf(stderr, "flat_match: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s | %s\n", alone_caption, flat_caption);
  return 0;
}

}  // namespace zux::bench::flat_match
