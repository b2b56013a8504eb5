// The files of the terminal's icon folder, read for --icons: its icons and the scenes that
// |1R plays back, which a RIP terminal looks for in the same folder.
#pragma once

#include <map>
#include <string>

namespace zux::rip2png {

// Reads every file of `dir` whose name ends in ".ICN" or ".RIP", in any case, into `files`, by
// its name in capitals. Returns why the folder cannot be read, or "".
std::string read_icon_folder(const std::string& dir, std::map<std::string, std::string>& files);

}  // namespace zux::rip2png
