// Writes synthetic ANSI art to stdout: screens of 80-column rows made of colour changes,
// cursor moves and short runs of block characters and text, as drawn art is. The same seed
// and size give the same bytes on every machine.
//
//   gen_art SEED BYTES > FILE.ANS
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// xorshift64*: small, fast and the same everywhere, unlike the standard distributions.
struct Random {
  uint64_t state = 0x9E3779B97F4A7C15ull;
};

uint64_t next(Random& r) {
  r.state ^= r.state >> 12;
  r.state ^= r.state << 25;
  r.state ^= r.state >> 27;
  return r.state * 0x2545F4914F6CDD1Dull;
}

// A number in 0..n-1.
int below(Random& r, int n) {
  return static_cast<int>(next(r) % static_cast<uint64_t>(n));
}

// The shades, blocks and half blocks of code page 437 that most art is drawn with, and
// spaces; letters and punctuation, the backslash, bar and exclamation mark among them.
const char BLOCKS[] = "\xB0\xB1\xB2\xDB\xDB\xDB\xDC\xDC\xDD\xDE\xDF\xDF\xFE      ";
const char LETTERS[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;-_/\\|!()";

// Mostly blocks, one run in four a piece of lettering.
void put_glyphs(Random& r, std::string& out, int n) {
  bool lettering = below(r, 4) == 0;
  const char* set = lettering ? LETTERS : BLOCKS;
  int size = lettering ? sizeof LETTERS - 1 : sizeof BLOCKS - 1;
  for (int i = 0; i < n; ++i) out += set[below(r, size)];
}

void put_escape(std::string& out, const std::string& body) {
  out += '\x1B';
  out += '[';
  out += body;
}

// One of the colour changes art uses: a reset, a bright foreground, a background, or all.
void put_colour(Random& r, std::string& out) {
  std::string fg = std::to_string(30 + below(r, 8));
  std::string bg = std::to_string(40 + below(r, 8));
  switch (below(r, 5)) {
    case 0: put_escape(out, "0m"); break;
    case 1: put_escape(out, "1;" + fg + "m"); break;
    case 2: put_escape(out, bg + "m"); break;
    case 3: put_escape(out, bg + ";" + fg + "m"); break;
    default: put_escape(out, "0;1;" + bg + ";" + fg + "m"); break;
  }
}

// One row: runs of glyphs between colour changes and forward moves, ended by CR LF.
void put_row(Random& r, std::string& out) {
  int col = 0;
  while (col < 80) {
    int roll = below(r, 10);
    if (roll < 4) {
      put_colour(r, out);
    } else if (roll < 5) {
      int n = 1 + below(r, 12);
      put_escape(out, std::to_string(n) + "C");
      col += n;
    }
    int n = 1 + below(r, 12);
    if (n > 80 - col) n = 80 - col;
    if (n > 0) put_glyphs(r, out, n);
    col += n;
  }
  out += "\r\n";
}

// One screen: cleared or not, placed rows, saved and restored positions, erased line ends.
void put_screen(Random& r, std::string& out) {
  if (below(r, 4) == 0) put_escape(out, "2J");
  for (int row = 1; row <= 25; ++row) {
    switch (below(r, 16)) {
      case 0:
        put_escape(out, std::to_string(row) + ";" + std::to_string(1 + below(r, 8)) + "H");
        break;
      case 1: put_escape(out, "s"); break;
      case 2: put_escape(out, "u"); break;
      case 3: put_escape(out, "K"); break;
      case 4: put_escape(out, std::to_string(1 + below(r, 3)) + "A"); break;
      case 5: put_escape(out, "B"); break;
      case 6: put_escape(out, std::to_string(1 + below(r, 5)) + "D"); break;
      default: break;
    }
    put_row(r, out);
  }
}

// Cuts the last screen to size after its last whole row, so no escape is left unfinished,
// and fills it up with spaces.
void end_with_spaces(std::string& screen, std::size_t size) {
  std::size_t row_end = screen.rfind('\n', size - 1);
  screen.resize(row_end == std::string::npos ? 0 : row_end + 1);
  screen.resize(size, ' ');
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_art SEED BYTES > FILE.ANS\n");
    return 2;
  }
  Random r;
  r.state ^= std::strtoull(argv[1], nullptr, 10) * 0xD1B54A32D192ED03ull;
  uint64_t want = std::strtoull(argv[2], nullptr, 10);
  std::string screen;
  for (uint64_t written = 0; written < want; written += screen.size()) {
    screen.clear();
    put_screen(r, screen);
    if (screen.size() > want - written) end_with_spaces(screen, want - written);
    if (std::fwrite(screen.data(), 1, screen.size(), stdout) != screen.size()) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
