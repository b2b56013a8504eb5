/*
 * Hands the command line to run_program, whose result becomes the exit status.
 */
#include "base/console.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
  zux::show_utf8_on_console();
  return zux::run_program(argc, argv);
}
