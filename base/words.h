// The words ansiflat's messages share.
#pragma once

#include <string>

namespace zux::flat {

// "1 file", "3 files": `count` and `noun`, with an "s" for any count but one.
std::string count_of(long count, const std::string& noun);

}  // namespace zux::flat
