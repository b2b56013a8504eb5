#include <cstring>

#include "rip/rip.h"

namespace zux {

bool put_meganums(const int32_t* values, int count, char* out) {
  bool all = true;
  for (int k = 0; k < count; ++k) all = put_meganum(values[k], out + 2 * k) && all;
  return all;
}

void write_header(RipStream& rip) {
  rip_put(rip, RIP_HEADER, sizeof RIP_HEADER - 1);
  rip.line_charge += CHARGE_HEADER;
}

void write_trailer(RipStream& rip) {
  rip_put(rip, RIP_TRAILER, sizeof RIP_TRAILER - 1);
}

void write_erase(RipStream& rip) {
  rip_put(rip, "|E", 2);
}

int16_t write_run(RipStream& rip, const int32_t bar[4], const Span& text, bool& line_feed) {
  constexpr std::size_t SIZE = 16;  // "|B" x0 y0 x1 y1, then "|@" x0 y0
  char* commands = rip_room(rip, SIZE);
  if (!put_meganums(bar, 4, commands + 2)) return ERR_FATAL;
  commands[0] = '|';
  commands[1] = 'B';
  commands[10] = '|';
  commands[11] = '@';
  // The text stands at the bar's corner: its MegaNums are those of (x0, y0), copied.
  std::memcpy(commands + 12, commands + 2, 4);
  rip.used += SIZE;
  EscapedText escaped = put_escaped(rip, text);
  rip.line_charge += CHARGE_BAR + charge_text(escaped.bytes);
  line_feed = escaped.line_feed;
  return 0;
}

// Whether the line breaks follows the art from run to run, so rip_put_if keeps the break
// without a branch, and the charge is cleared by a product.
void end_text_run(RipStream& rip, bool had_line_feed) {
  bool breaks = had_line_feed | (rip.line_charge > LINE_LIMIT);
  rip_put_if(rip, RIP_LINE_BREAK, sizeof RIP_LINE_BREAK - 1, breaks);
  rip.line_charge *= static_cast<int64_t>(!breaks);  // 0 after a break
}

}  // namespace zux
