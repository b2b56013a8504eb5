#include "fuzz/flat_check.h"

#include "ansiflat/check.h"

namespace zux::flat {

namespace {

// The input's size picks the width and the window now and then, so that both are fuzzed
// along with the bytes.
FlatOptions options_for(std::size_t size) {
  FlatOptions options;
  if (size % 5 == 0) options.width = 1 + static_cast<int>(size % 200);
  if (size % 7 == 0) options.start = 1 + static_cast<int>(size % 50);
  return options;
}

}  // namespace

std::string flattening_fault(std::string_view input) {
  FlatResult result = flatten_memory(input, options_for(input.size()));
  if (result.status != 0) return "status " + std::to_string(result.status);
  const FlatPage& window = result.pages.front();
  std::string fault = subset_fault(window.bytes);
  if (!fault.empty()) return "outside the subset: " + fault;
  fault = drawing_fault(window);
  if (!fault.empty()) return "not the same picture: " + fault;
  if (flatten_memory(window.bytes, {}).pages.front().bytes != window.bytes) {
    return "flattening again changed the bytes";
  }
  return "";
}

}  // namespace zux::flat
