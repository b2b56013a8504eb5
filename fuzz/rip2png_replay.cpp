// rip2png's fuzz check on saved inputs (replay.h).
//
//   rip2png_fuzz_replay PATH...
#include "fuzz/replay.h"
#include "fuzz/rip2png_check.h"

int main(int argc, char** argv) {
  return zux::replay_cases(argc, argv, zux::rip2png::drawing_fault);
}
