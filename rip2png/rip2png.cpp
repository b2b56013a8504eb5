// rip2png IN.RIP OUT.png: draws a RIP file on the 640 by 350 EGA screen and saves it.
#include "base/console.h"
#include "rip2png/program.h"

int main(int argc, char** argv) {
  zux::show_utf8_on_console();
  return zux::rip2png::run_rip2png(argc, argv);
}
