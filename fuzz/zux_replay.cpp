// The converter's fuzz check on saved inputs (replay.h).
//
//   zux_fuzz_replay PATH...
#include "fuzz/check.h"
#include "fuzz/replay.h"

int main(int argc, char** argv) {
  return zux::replay_cases(argc, argv, zux::conversion_fault);
}
