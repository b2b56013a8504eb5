// The wildcards * and ? in file arguments. A shell on Linux expands them before ansiflat
// starts; cmd.exe passes them as typed, and on Windows the C runtime expands them before main
// (wildcards.cpp), matching names case-blind as Windows does. Either way an argument that
// still holds a wildcard when it is opened is a pattern that matched no file.
#pragma once

#include <string_view>

namespace zux::flat {

// Whether `name` holds * or ?, which no Windows file name can hold.
bool has_wildcard(std::string_view name);

}  // namespace zux::flat
