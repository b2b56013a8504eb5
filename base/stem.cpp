/*
 * Cuts an input path down to its stem.
 */
#include "base/stem.h"

namespace zux {

std::string output_stem(std::string_view input_path) {
  std::size_t name_start = input_path.find_last_of("/\\:");
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  // Without a dot, npos keeps the whole path.
  return std::string(input_path.substr(0, input_path.find('.', name_start)));
}

}  // namespace zux
