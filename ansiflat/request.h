// What the command line asks of a run (cli.cpp reads it, plan.h plans it, run.h carries it
// out), and the exit statuses a run ends with.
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

}  // namespace zux::flat
