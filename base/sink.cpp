/*
 * Memory takes precedence over the file; a short write or no target gives ERR_FILE.
 */
#include "base/zux.h"

namespace zux {

int16_t sink_write(const Sink& sink, const char* bytes, std::size_t n) {
  if (sink.memory) {
    sink.memory->append(bytes, n);
    return 0;
  }
  bool taken = sink.file && std::fwrite(bytes, 1, n, sink.file) == n;
  return taken ? 0 : ERR_FILE;
}

}  // namespace zux
