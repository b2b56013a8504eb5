// libFuzzer entry for ansiflat: no input may crash the flattener or break a promise of
// flattening_fault (flat_check.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/flat_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string fault =
      zux::flat::flattening_fault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "ansiflat fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
