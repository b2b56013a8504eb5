// One run of ansiflat over its inputs, once the command line (cli.cpp) has been read: first
// its plan (plan.h), then its execution, and what each input says is reported in the order of
// the inputs.
#pragma once

#include <string>

#include "ansiflat/request.h"

namespace zux::flat {

// Prints `line` on standard error after "ansiflat: ".
void say(const std::string& line);

// Runs `request` and returns the exit status: DONE when every input was done, else the worst
// of FILE_ERROR and USAGE_ERROR (a --start beyond the art).
int run_inputs(const RunRequest& request);

}  // namespace zux::flat
