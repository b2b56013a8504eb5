// When two names are one file. The converter, ansiflat and rip2png all refuse an output that
// would replace its input, by this one rule.
#pragma once

#include <string>

namespace zux {

// A key that two names of one file share where the names themselves tell: the path made
// absolute, with links and dots resolved, and on Windows, which finds a file under its name in
// any case, in one case.
std::string path_key(const std::string& path);

// A file name as path_key spells it: on Windows in one case, elsewhere as it is.
std::string name_key(std::string name);

// Whether two paths name one file: a file that exists under both names, or the same key.
bool same_file(const std::string& a, const std::string& b);

}  // namespace zux
