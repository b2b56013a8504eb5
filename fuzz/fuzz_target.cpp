// libFuzzer entry: every input must convert without breaking a promise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string fault =
      zux::conversion_fault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "conversion fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
