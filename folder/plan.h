// A run's plan as plain data, decided before any file is touched: for each input, the files it
// writes and those it leaves unchanged, keeps, skips or removes, and why; and the outputs of art
// that is no longer there. The execution (files.h) carries it out, --dry-run prints it.
#pragma once

#include <string>
#include <vector>

#include "folder/inputs.h"

namespace zux::flat {

// What the run does with one file.
enum FileStep : int {
  WRITE,      // new bytes, or a new file
  UNCHANGED,  // the file holds these bytes already: its time stamp stays
  KEEP,       // a file ansiflat did not write, in the way: nothing of the input is written
  SKIP,       // an input that is an earlier output of ansiflat: not read as art
  REMOVE,     // a file ansiflat wrote for a page the art no longer has
  LEFTOVER,   // a file ansiflat wrote for art no longer there, kept (removed with --prune)
  PRUNE,      // the same, removed
};

// One file of the plan.
struct PlannedFile {
  std::string path;  // "-": standard output
  int step = WRITE;
  std::string bytes;  // what WRITE writes
};

// One input of the plan: what it says, in order, and what it does to each of its files.
struct InputPlan {
  Input input;
  bool earlier = false;  // an earlier output of ansiflat: skipped
  int status = 0;        // 0, else the run's status for the input (its message says why)
  std::vector<std::string> messages;
  std::vector<PlannedFile> files;
  std::string folder;  // the folder its files go into, made where it is missing; "" beside it
  int pages = 0;
  bool noted = false;  // something was said about the art (what the screen cannot show, menus)
  bool alone = false;  // the run's only input: says so even where --menu finds no hotkey
  long fields = 0;     // mouse fields written on its pages, with --menu
};

// The step of `file` in a line of the dry run: "write LOGO.RIP", "keep MAIN.RIP: ...".
std::string plan_line(const PlannedFile& file);

}  // namespace zux::flat
