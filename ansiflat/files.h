// The file work of the command line: reading an input a piece at a time, and writing the
// outputs of one input all or nothing.
#pragma once

#include <string>
#include <vector>

#include "flatten/flatten.h"

namespace zux::flat {

// Reads and flattens the file at `path`; false, with the message in `error`, when it cannot
// be read or is plainly not ANSI art.
bool flatten_file(const std::string& path, const FlatOptions& options, FlatResult& result,
                  std::string& error);

// Reads and flattens the art on standard input, as flatten_file does a file.
bool flatten_standard_input(const FlatOptions& options, FlatResult& result, std::string& error);

struct Output {
  std::string path;  // "-": standard output
  std::string bytes;
};

// Writes every output or none: each goes to a temporary file in its own folder, and the
// files are renamed into place only when all of them are complete, so a failure leaves
// nothing new behind and no earlier file half overwritten. Standard output and a file that
// is no regular file (/dev/null, a pipe) are written where they are, last. Returns "" or the
// message.
std::string write_all_or_nothing(const std::vector<Output>& outputs);

}  // namespace zux::flat
