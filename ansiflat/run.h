// One run of ansiflat over its inputs, once the command line (cli.cpp) has been read: first
// its plan (plan.h), then its execution, and what each input says is reported in the order of
// the inputs.
#pragma once

#include <string>
#include <vector>

#include "flatten/flatten.h"

namespace zux::flat {

constexpr int DONE = 0;
constexpr int FILE_ERROR = 1;
constexpr int USAGE_ERROR = 2;

// What the command line asks a run to do.
struct RunRequest {
  std::vector<std::string> inputs;
  std::string output;  // empty: NAME.FLAT.ANS beside the input, or in `dir`
  std::string dir;
  int jobs = 0;  // 0: the machine's cores
  bool rip = false;
  bool sauce = false;       // the art's SAUCE record after each RIP file too
  bool force = false;       // replace files at the outputs' places that ansiflat did not write
  bool recurse = false;     // take the art of a folder's sub-folders too
  bool dos = false;         // 8.3 names (NameRule::dos)
  bool menu = false;        // mouse fields on the hotkeys, in the RIP file
  bool menu_enter = false;  // a click sends a carriage return after the key
  bool dry_run = false;     // print the plan, one line a file, and write nothing
  bool prune = false;       // remove the files ansiflat wrote for art no longer there
  FlatOptions options;
};

// Prints `line` on standard error after "ansiflat: ".
void say(const std::string& line);

// Runs `request` and returns the exit status: DONE when every input was done, else the worst
// of FILE_ERROR and USAGE_ERROR (a --start beyond the art).
int run_inputs(const RunRequest& request);

}  // namespace zux::flat
