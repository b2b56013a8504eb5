// png_sheet LEFT.png RIGHT.png OUT.png: the two pictures side by side over a caption, and
// the share of the screen's pixels (640 by 350) on which they agree, printed and captioned.
#include <algorithm>
#include <cstdio>
#include <string>

#include "rip2png/font8x8.h"
#include "rip2png/rgb_image.h"
#include "rip2png/screen.h"

namespace zux::preview {

constexpr int GAP = 16;
constexpr int CAPTION_HEIGHT = 24;
constexpr uint32_t SHEET_BACKGROUND = 0x303030;
constexpr uint32_t CAPTION_COLOUR = 0xFFFFFF;

// The percentage is rounded to two decimals, so 223999 agreeing pixels of 224000 print as 100.00%;
// the exact counts beside it show that one still differs.
static std::string agreement_line(long agreeing) {
  long total = static_cast<long>(SCREEN_WIDTH) * SCREEN_HEIGHT;
  char line[128];
  std::snprintf(line, sizeof line, "agree: %.2f%% of the pixels in rows 0-%d (%ld of %ld)",
                100.0 * static_cast<double>(agreeing) / static_cast<double>(total),
                SCREEN_HEIGHT - 1, agreeing, total);
  return line;
}

static RgbImage compose(const RgbImage& left, const RgbImage& right, const std::string& caption) {
  // The taller picture sets where the caption goes; under a shorter one the sheet's background
  // shows. Two 640 by 350 pictures give a sheet of 1328 by 390.
  int height = std::max(left.height, right.height);
  RgbImage sheet = make_image(GAP + left.width + GAP + right.width + GAP,
                              GAP + height + CAPTION_HEIGHT, SHEET_BACKGROUND);
  paste(sheet, left, GAP, GAP);
  paste(sheet, right, GAP + left.width + GAP, GAP);
  // The glyphs are 8 rows high in a strip of 24, so (24 - 8) / 2 leaves 8 rows free above them and
  // 8 below.
  write_caption(sheet, GAP, GAP + height + (CAPTION_HEIGHT - GLYPH_SIZE) / 2, caption,
                CAPTION_COLOUR);
  return sheet;
}

static bool load(const char* path, RgbImage& image) {
  std::string error;
  if (load_png(path, image, error)) return true;
  std::fprintf(stderr, "png_sheet: cannot read %s: %s\n", path, error.c_str());
  return false;
}

// Returns the exit status: 2 for a wrong number of arguments, 1 when a picture cannot be read or
// written, 0 otherwise, however little the pictures agree.
static int run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_sheet LEFT.png RIGHT.png OUT.png\n");
    return 2;
  }
  RgbImage left, right;
  if (!load(argv[1], left) || !load(argv[2], right)) return 1;
  std::string line = agreement_line(count_agreeing(left, right, SCREEN_WIDTH, SCREEN_HEIGHT));
  std::string error;
  if (!save_png(compose(left, right, line), argv[3], error)) {
    std::fprintf(stderr, "png_sheet: cannot write %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  // Printed only once the sheet is saved, so a line on standard output means that OUT.png was
  // written.
  std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace zux::preview

int main(int argc, char** argv) {
  return zux::preview::run(argc, argv);
}
