// png_sheet LEFT.png RIGHT.png OUT.png: the two pictures side by side over a caption, and
// the share of the screen's pixels (640 by 350) on which they agree, printed and captioned.
#include <cstdio>
#include <string>

#include "bench/sheet.h"
#include "rip2png/png_file.h"
#include "rip2png/screen.h"

namespace zux::bench {

using rip2png::load_png;
using rip2png::RgbImage;
using rip2png::save_png;
using rip2png::SCREEN_HEIGHT;
using rip2png::SCREEN_WIDTH;

static std::string agreement_line(long agreeing) {
  // The cast comes before the multiplication, so the product is formed in long: 640 * 350 =
  // 224000.
  long total = static_cast<long>(SCREEN_WIDTH) * SCREEN_HEIGHT;
  char line[128];
  // The percentage is rounded to two decimals, so 223999 of 224000 still prints as 100.00%; the
  // exact counts beside it show the difference.
  std::snprintf(line, sizeof line, "agree: %.2f%% of the pixels in rows 0-%d (%ld of %ld)",
                100.0 * static_cast<double>(agreeing) / static_cast<double>(total),
                SCREEN_HEIGHT - 1, agreeing, total);
  return line;
}

static bool load(const char* path, RgbImage& image) {
  std::string error;
  if (load_png(path, image, error)) return true;
  std::fprintf(stderr, "png_sheet: cannot read %s: %s\n", path, error.c_str());
  return false;
}

// Returns 2 for a wrong argument count, 1 when a picture cannot be read or written, and 0
// otherwise.
static int run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_sheet LEFT.png RIGHT.png OUT.png\n");
    return 2;
  }
  RgbImage pictures[2];  // left, right
  // The left picture is loaded first, and if it fails the right one is not tried, so one run
  // reports one unreadable file.
  if (!load(argv[1], pictures[0]) || !load(argv[2], pictures[1])) return 1;
  std::string line = agreement_line(
      rip2png::count_agreeing(pictures[0], pictures[1], SCREEN_WIDTH, SCREEN_HEIGHT));
  // sheet_of takes one caption per picture, so the right one gets an empty string, which also
  // leaves room for the long line to run on beneath it.
  const std::string captions[] = {line, ""};
  std::string error;
  if (!save_png(sheet_of(pictures, captions), argv[3], error)) {
    std::fprintf(stderr, "png_sheet: cannot write %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  // Printed only once the sheet is saved, so a failed run leaves standard output empty.
  std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace zux::bench

int main(int argc, char** argv) {
  return zux::bench::run(argc, argv);
}
