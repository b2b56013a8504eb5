// Checks a RIP file read from standard input, streamed: the header, CR LF line ends and, with
// --trailer, the trailer. Prints "rip_bytes=N glyphs=N" (glyphs: bytes from 0x80 up, all of
// them drawn text) and exits 0, or prints what is wrong and exits 1.
//
//   zux_rip_check [--trailer] < FILE.RIP
#include <cstdio>
#include <string>

#include "fuzz/check.h"

int main(int argc, char** argv) {
  bool want_trailer = argc == 2 && std::string(argv[1]) == "--trailer";
  if (argc > 2 || (argc == 2 && !want_trailer)) {
    std::fprintf(stderr, "usage: zux_rip_check [--trailer] < FILE.RIP\n");
    return 2;
  }
  zux::RipCheck check;
  static char piece[1 << 16];
  std::size_t got;
  while ((got = std::fread(piece, 1, sizeof piece, stdin)) > 0)
    zux::check_rip_piece(check, std::string_view(piece, got));
  std::string fault = zux::rip_fault(check, want_trailer);
  if (!fault.empty()) {
    std::printf("%s\n", fault.c_str());
    return 1;
  }
  std::printf("rip_bytes=%llu glyphs=%llu\n", static_cast<unsigned long long>(check.size),
              static_cast<unsigned long long>(check.glyphs));
  return 0;
}
