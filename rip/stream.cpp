#include "rip/rip.h"

namespace zux {

// After a failed write the buffer is dropped, so the run goes on to its end and reports it.
int16_t rip_flush(RipStream& rip) {
  if (!rip.failed) rip.failed = sink_write(rip.out, rip.buffer, rip.used) != 0;
  rip.used = 0;
  return rip.failed ? ERR_FILE : 0;
}

void rip_fill(RipStream& rip, const char* bytes, std::size_t n) {
  while (n > 0) {
    if (rip.used == RIP_BUFFER_SIZE) rip_flush(rip);
    std::size_t room = RIP_BUFFER_SIZE - rip.used;
    std::size_t take = n < room ? n : room;
    std::memcpy(rip.buffer + rip.used, bytes, take);
    rip.used += take;
    bytes += take;
    n -= take;
  }
}

}  // namespace zux
