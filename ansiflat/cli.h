// The ansiflat command line: ansiflat [OPTIONS] IN.ANS.
#pragma once

namespace zux::flat {

// Returns the exit status: 0 done, 1 a file cannot be read or written, 2 a usage error.
// Messages go to standard error; the art goes to standard output only with -o -.
int run_ansiflat(int argc, const char* const* argv);

}  // namespace zux::flat
