// Writes a generated input to standard output, streamed, so that no size is ever held whole.
//
//   zux_gen KIND BYTES [SEED [DRAWN_FILE]]
//
// KIND is art, segments, random, long or escapes (see generate.h). The number of glyphs the
// converter must draw goes to DRAWN_FILE when one is named, for the kinds that know it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/generate.h"

int main(int argc, char** argv) {
  zux::InputKind kind;
  if (argc < 3 || argc > 5 || !zux::input_kind_named(argv[1], kind)) {
    std::fprintf(stderr,
                 "usage: zux_gen art|segments|random|long|escapes BYTES [SEED [DRAWN_FILE]]\n");
    return 2;
  }
  uint64_t bytes = std::strtoull(argv[2], nullptr, 10);
  uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0;
  bool written = true;
  uint64_t drawn = zux::generate_input(kind, bytes, seed, [&](std::string_view piece) {
    written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
  });
  if (std::fflush(stdout) != 0 || !written) return 1;
  if (argc < 5 || !zux::counts_glyphs(kind)) return 0;
  std::FILE* count = std::fopen(argv[4], "w");
  if (!count) return 1;
  std::fprintf(count, "%llu\n", static_cast<unsigned long long>(drawn));
  return std::fclose(count) == 0 ? 0 : 1;
}
