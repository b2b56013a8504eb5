// The rip2png command line: [--scale N] [--aspect] [--hostile] IN.RIP OUT.png, --help,
// --version.
#pragma once

namespace zux::rip2png {

// Draws IN.RIP and writes OUT.png; prints a summary of the commands to standard error, and a
// warning when the commands do not end with |#. Returns 0, 1 when a file cannot be read or
// written or IN.RIP holds no RIP command, 2 for a wrong command line.
int run_rip2png(int argc, const char* const* argv);

}  // namespace zux::rip2png
