// The terminal's icon files of a folder, read for --icons.
#pragma once

#include <map>
#include <string>

namespace zux::rip2png {

// Reads every file of `dir` whose name ends in ".ICN", in any case, into `icons`, by its name
// in capitals. Returns why the folder cannot be read, or "".
std::string read_icon_files(const std::string& dir, std::map<std::string, std::string>& icons);

}  // namespace zux::rip2png
