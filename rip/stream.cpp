#include <array>
#include <cstring>

#include "driver/driver.h"
#include "rip/rip.h"

namespace zux {

bool sink_write(const Sink& sink, const char* bytes, std::size_t n) {
  if (sink.memory) {
    sink.memory->append(bytes, n);
    return true;
  }
  return sink.file && std::fwrite(bytes, 1, n, sink.file) == n;
}

bool rip_flush(RipStream& rip) {
  if (rip.failed) return false;
  bool written = sink_write(rip.out, rip.buffer, rip.used);
  rip.used = 0;
  rip.failed = !written;
  return written;
}

void rip_fill(RipStream& rip, const char* bytes, std::size_t n) {
  while (n > 0) {
    if (rip.used == RIP_BUFFER_SIZE && !rip_flush(rip)) report_error(ERR_FILE);
    std::size_t room = RIP_BUFFER_SIZE - rip.used;
    std::size_t take = n < room ? n : room;
    std::memcpy(rip.buffer + rip.used, bytes, take);
    rip.used += take;
    bytes += take;
    n -= take;
  }
}

void rip_write(RipStream& rip, const char* bytes, std::size_t n) {
  const char* end = bytes + n;
  while (bytes < end) {
    const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
    if (!lf) {
      rip_put(rip, bytes, end - bytes);
      return;
    }
    rip_put(rip, bytes, lf - bytes);
    rip_put(rip, "\r\n", 2);
    bytes = lf + 1;
  }
}

void write_header(RipStream& rip) {
  rip_put(rip, RIP_HEADER, sizeof RIP_HEADER - 1);
  rip.line_len += sizeof RIP_HEADER - 1;
}

// The trailer is not charged: nothing follows it on its line.
void write_trailer(RipStream& rip) {
  rip_put(rip, RIP_TRAILER, sizeof RIP_TRAILER - 1);
}

// The erase command goes onto the current line uncharged.
void write_erase(RipStream& rip) {
  rip_put(rip, "|E", 2);
}

void clamp_cursor(int32_t& col, int32_t& row) {
  if (col > SCREEN_COLS) col = SCREEN_COLS;
  if (col < 1) col = 1;
  if (row > SCREEN_ROWS) row = SCREEN_ROWS;
  if (row < 1) row = 1;
}

int16_t cell_to_pixel(int32_t& col, int32_t& row) {
  if (col > SCREEN_COLS || col < 1) return ERR_PIXEL;
  if (row > SCREEN_ROWS || row < 1) return ERR_PIXEL;
  col = (col - 1) * CELL_PIXELS;
  row = (row - 1) * CELL_PIXELS;
  return 0;
}

// Every MegaNum, most significant digit first, so that encoding one is a lookup.
static constexpr auto MEGANUMS = [] {
  constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::array<std::array<char, 2>, 36 * 36> table{};
  for (int v = 0; v < 36 * 36; ++v) table[v] = {digits[v / 36], digits[v % 36]};
  return table;
}();

char* to_meganum(int32_t value, char buf[3]) {
  if (value < 0 || value >= 36 * 36) return nullptr;
  buf[0] = MEGANUMS[value][0];
  buf[1] = MEGANUMS[value][1];
  buf[2] = '\0';
  return buf;
}

}  // namespace zux
