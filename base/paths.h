// Whether two paths name the same file. The converter, ansiflat and rip2png all refuse an output
// that would replace its input by this one rule.
#pragma once

#include <string>

namespace zux {

// Returns a key that two paths of one file share when their names alone show it: the path made
// absolute, with links and dots resolved, and on Windows, whose file names ignore case, in one
// case.
std::string path_key(const std::string& path);

// Returns the file name `name` as path_key spells names: in one case on Windows, unchanged
// elsewhere.
std::string name_key(std::string name);

// Returns whether paths `a` and `b` name one file: a file that exists under both, or, for a
// file not written yet, the same path_key.
bool same_file(const std::string& a, const std::string& b);

}  // namespace zux
