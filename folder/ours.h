// ansiflat's own files, recognised by their content: what an earlier run wrote may be
// replaced or removed, and anything else at the place of an output is the user's and stays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "folder/plan.h"

namespace zux::flat {

// Whether `head`, the first bytes of a file, begins as every file ansiflat writes begins:
// flattened art with its erase (CLEAN_START), a RIP file with the converter's header followed
// by what that erase converts to.
bool begins_as_ours(std::string_view head);

// Whether the regular file at `path` begins as ansiflat's files begin.
bool is_ours(const std::string& path);

// Whether the input at `path` is an earlier output of ansiflat, by its name (named_as_output)
// and by its content, so that it is skipped and not read as art. A user's own file named
// X.FLAT.ANS is art.
bool is_earlier_output(const std::string& path);

// Looks at what the files of `files`, all to be written, hold already. A file that holds exactly
// its bytes becomes UNCHANGED, so that its time stamp stays. A file ansiflat did not write
// refuses the input, unless `force`: `files` is then that file alone, KEEP, and the message
// naming it is returned.
std::string weigh_earlier_files(const std::string& input, std::vector<PlannedFile>& files,
                                bool force);

}  // namespace zux::flat
