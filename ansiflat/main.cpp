/*
 * Prepares the console before run_ansiflat can print, then exits with its status.
 */
#include "ansiflat/cli.h"
#include "base/console.h"

int main(int argc, char** argv) {
  zux::show_utf8_on_console();
  return zux::flat::run_ansiflat(argc, argv);
}
