// The folders a run makes for its outputs (-d DIR, and with -r its sub-folders), each recorded
// as it is made, so that a folder of this run that holds nothing at its end, after a failure or
// an interrupt, is removed again: a run leaves no empty folder behind. A folder that was there
// before the run is never removed, nor one that now holds a file of anyone's.
#pragma once

#include <string>

namespace zux::flat {

// Makes `folder` and each folder above it that is missing, recording the ones made; "" or the
// message. The folders are made in one step that an interrupt waits for (begin_commit), so that
// each one made is recorded before the interrupt looks.
std::string make_folder(const std::string& folder);

// Removes every folder the run made that holds nothing, the last made first, so that a folder
// emptied by the removal of its sub-folder goes too; then forgets them all. For the end of the
// run, once no input is being written.
void remove_empty_made_folders();

// The same removals for the interrupt handler: only rmdir, which is safe in a signal handler,
// and nothing forgotten.
void remove_empty_made_folders_on_interrupt();

}  // namespace zux::flat
