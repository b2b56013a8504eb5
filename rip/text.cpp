#include "rip/rip.h"

namespace zux {

// Most text has none of the four: it is copied whole up to the next.
std::size_t put_escaped(RipStream& rip, const char* text, std::size_t n) {
  const char* end = text + n;
  std::size_t written = n;
  while (text < end) {
    const char* stop = find_any_of(text, end, '\\', '!', '|', '\n');
    rip_put(rip, text, static_cast<std::size_t>(stop - text));
    if (stop == end) break;
    bool line_feed = *stop == '\n';
    const char pair[2] = {line_feed ? '\r' : '\\', *stop};
    rip_put(rip, pair, 2);
    if (!line_feed) ++written;
    text = stop + 1;
  }
  return written;
}

}  // namespace zux
