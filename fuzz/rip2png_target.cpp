// libFuzzer entry for rip2png: no input may crash the parser or the renderer or break a
// promise of drawing_fault (rip2png_check.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/rip2png_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string fault =
      zux::rip2png::drawing_fault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "rip2png fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
