// The ansiflat command line: ansiflat [OPTIONS] FILE...
#pragma once

namespace zux::flat {

// Returns the exit status: 0 every file done, 1 a file could not be read, flattened or
// written (the others are still done), 2 a usage error. Messages go to standard error, in
// the order of the files; the art goes to standard output only with -o -.
int run_ansiflat(int argc, const char* const* argv);

}  // namespace zux::flat
