// What a caller's terminal draws of the art: each control a terminal takes in its own way is
// drawn by the RIP file as the same art written out plainly is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/tests/case_name.h"
#include "base/palette.h"
#include "flatten/flatten.h"
#include "flatten/rip_file.h"
#include "rip2png/render.h"

namespace zux::flat {
namespace {

using namespace std::string_literals;

// rip2png's drawing, from its clean start, of the RIP file ansiflat --rip writes for `art`.
rip2png::Screen rip_drawing(const std::string& art) {
  FlatResult result = flatten_memory(art, {});
  zux::RunResult rip = rip_file(result.pages.front());
  EXPECT_EQ(rip.status, 0);
  rip2png::Renderer renderer = rip2png::start_renderer(rip2png::Start::CLEAN);
  rip2png::render_rip(renderer, rip.rip);
  return renderer.screen;
}

// `count` blanks.
std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// Rows 2 to 44 of the screen, blank, after a first row written up to `col` (from 1).
std::string rest_of_screen(int col) {
  return blanks(SCREEN_COLS - col) + blanks(SCREEN_COLS * (WINDOW_ROWS - 1));
}

constexpr int NONE = -1;

struct Pair {
  const char* name = "";
  std::string art;    // with the control as a terminal takes it
  std::string plain;  // the same screen written out
  // A blank cell that the control fills (counted from 1), in `colour`, an ANSI colour; none
  // where `colour` is NONE.
  int row = 1;
  int col = 1;
  int colour = NONE;
};

constexpr int RED = 1, GREEN = 2, BLUE = 4, MAGENTA = 5;

const std::vector<Pair> PAIRS = {
    {"ESC[K fills to the end of the row", "\x1b[44mAB\x1b[K", "\x1b[44mAB" + blanks(78), 1, 80,
     BLUE},
    {"ESC[1K fills to the cursor", "\x1b[44mABCDE\x1b[3D\x1b[1K", "\x1b[44m   DE", 1, 2, BLUE},
    {"ESC[2K fills the whole row", "\x1b[5;9H\x1b[41m\x1b[2K", "\x1b[5;1H\x1b[41m" + blanks(80), 5,
     1, RED},
    {"ESC[J fills to the end of the screen", "A\x1b[45m\x1b[J", "A\x1b[45m" + rest_of_screen(1), 30,
     40, MAGENTA},
    {"ESC[2J fills the screen and homes the cursor", "junk\r\n\x1b[44m\x1b[2JX",
     "\x1b[44mX" + rest_of_screen(1), 44, 80, BLUE},
    {"BEL draws nothing",
     "\x1b[37mA\x07"
     "B",
     "\x1b[37mAB"},
    {"NUL draws nothing", "\x1b[44mA\x00"s + "B", "\x1b[44mAB"},
    {"ESC[Nb repeats the glyph", "\x1b[32mR\x1b[4bS", "\x1b[32mRRRRRS"},
    {"a form feed clears the screen in the background", "junk\r\nmore\x1b[42m\x0cX",
     "\x1b[42mX" + rest_of_screen(1), 20, 20, GREEN},
};

void PrintTo(const Pair& pair, std::ostream* os) {
  *os << pair.name;
}

class CallerScreen : public testing::TestWithParam<Pair> {};

TEST_P(CallerScreen, IsDrawnAsTheSameArtWrittenOut) {
  const Pair& pair = GetParam();
  rip2png::Screen read = rip_drawing(pair.art);
  rip2png::Screen plain = rip_drawing(pair.plain);
  EXPECT_TRUE(read.pixels == plain.pixels);
  if (pair.colour == NONE) return;
  int x = (pair.col - 1) * CELL_PIXELS + CELL_PIXELS / 2;
  int y = (pair.row - 1) * CELL_PIXELS + 1;
  EXPECT_EQ(+rip2png::pixel_at(read, x, y), +ega_index(static_cast<uint8_t>(pair.colour)));
}

INSTANTIATE_TEST_SUITE_P(Controls, CallerScreen, testing::ValuesIn(PAIRS), case_name<Pair>);

}  // namespace
}  // namespace zux::flat
