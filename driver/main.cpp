/*
 * Hands the command line to run_program and exits with its status.
 */
#include "driver/driver.h"

int main(int argc, char** argv) {
  return zux::run_program(argc, argv);
}
