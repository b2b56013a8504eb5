// ansiflat's fuzz check on saved inputs (replay.h).
//
//   ansiflat_fuzz_replay PATH...
#include "fuzz/flat_check.h"
#include "fuzz/replay.h"

int main(int argc, char** argv) {
  return zux::replay_cases(argc, argv, zux::flat::flattening_fault);
}
