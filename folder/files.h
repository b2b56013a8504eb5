// The file work of the command line: reading an input a piece at a time, and carrying out the
// plan of one input's files all or nothing.
#pragma once

#include <string>
#include <vector>

#include "flatten/flatten.h"
#include "folder/plan.h"

namespace zux::flat {

// Reads and flattens the file at `path`; false, with the message in `error`, when it cannot
// be read or is plainly not ANSI art.
bool flatten_file(const std::string& path, const FlatOptions& options, FlatResult& result,
                  std::string& error);

// Reads and flattens the art on standard input, as flatten_file does a file.
bool flatten_standard_input(const FlatOptions& options, FlatResult& result, std::string& error);

// Carries out the plan of one input's files: every file to WRITE goes to a temporary file in
// its own folder, and only when all of them are complete are they renamed into place and the
// files to REMOVE removed, as one step that an interrupt waits for (begin_commit). A failure
// before that step leaves nothing new behind and no earlier file half overwritten. Standard
// output and a file that is no regular file (/dev/null, a pipe) are written where they are,
// last before the step. `removed` receives the files removed. Returns "" or the message.
std::string carry_out(const std::vector<PlannedFile>& files, std::vector<std::string>& removed);

}  // namespace zux::flat
