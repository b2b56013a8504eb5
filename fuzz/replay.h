// Runs saved inputs through a fuzz target's check, without libFuzzer: every file named, and
// every file below a folder named, is one case; files whose names start with a dot are not.
#pragma once

#include <string>
#include <string_view>

namespace zux {

// What a check says of one input: empty when it holds, otherwise what broke.
using CaseCheck = std::string (*)(std::string_view input);

// The program's work for the arguments of main: a line for each case that fails, and a count
// of both. Returns the exit status: 0 when every case holds and there is at least one.
int replay_cases(int argc, char** argv, CaseCheck check);

}  // namespace zux
