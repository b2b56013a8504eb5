/*
 * Puts a number before its noun for message text.
 */
#include "base/words.h"

namespace zux::flat {

std::string count_of(long count, const std::string& noun) {
  // `noun` comes in singular: 0 with "file" gives "0 files".
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace zux::flat
