/*
 * Passes the command line on; run_ansiflat's result becomes the exit status.
 */
#include "ansiflat/cli.h"

int main(int argc, char** argv) {
  return zux::flat::run_ansiflat(argc, argv);
}
