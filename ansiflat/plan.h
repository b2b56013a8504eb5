// The plan of a run, before anything is written: each input read and flattened, its files
// named (outputs.h), claimed against the other inputs' (claims.h) and weighed against what the
// folder holds (ours.h), the pages it no longer has (stale.h), and the files of art no longer
// there (leftovers.h). Everything the run decides is decided here; run.cpp carries it out, or
// with --dry-run prints it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ansiflat/request.h"
#include "folder/claims.h"
#include "folder/leftovers.h"
#include "folder/plan.h"

namespace zux::flat {

// The input as the run's messages name it: its path, or "standard input".
std::string said_name(const Input& input);

// Reads and flattens the input of `plan` and names its files, all to WRITE; or fails it, with
// its message. Inputs are read many at a time.
void read_input(const RunRequest& request, InputPlan& plan);

// Claims the files of input `i` for it, in the order of the inputs, or fails it when one is
// another's.
void claim_input(RunFiles& files, std::size_t i, InputPlan& plan);

// Finds the files that already hold their bytes and those ansiflat did not write.
void weigh_input(const RunRequest& request, InputPlan& plan);

// Adds the files of the pages the art no longer has, to REMOVE.
void plan_stale_pages(const RunRequest& request, RunFiles& files, InputPlan& plan);

// The folders the inputs' files go into, each with the folders of their art; none with -o.
ArtFolders output_folders(const RunRequest& request, const std::vector<Input>& inputs);

// The files of art no longer there: LEFTOVER, or PRUNE with --prune.
std::vector<PlannedFile> plan_leftovers(const RunRequest& request, RunFiles& files,
                                        const ArtFolders& folders);

}  // namespace zux::flat
