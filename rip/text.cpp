#include <cstring>

#include "driver/driver.h"
#include "rip/rip.h"

namespace zux {

// Encodes a pixel coordinate into buf; a value with no two-digit MegaNum ends the run.
static void encode(int32_t value, char* buf) {
  char digits[3];
  if (!to_meganum(value, digits)) report_error(ERR_FATAL);
  std::memcpy(buf, digits, 2);
}

static void to_pixel(int32_t& col, int32_t& row) {
  if (cell_to_pixel(col, row) != 0) report_error(ERR_PIXEL);
}

// The bar's right edge is the left edge of the cell after the run, never beyond column 80;
// its bottom edge lies 9 pixels below its top.
void put_bar(RipStream& rip, int32_t curx, int32_t cury, int32_t text_len) {
  int32_t x0 = curx, y0 = cury;
  int32_t x1 = curx + text_len, y1 = cury;
  if (text_len == 0) return;
  clamp_cursor(x1, y1);
  to_pixel(x0, y0);
  to_pixel(x1, y1);
  y1 += 9;
  char command[10] = {'|', 'B'};
  encode(x0, command + 2);
  encode(y0, command + 4);
  encode(x1, command + 6);
  encode(y1, command + 8);
  rip_put(rip, command, sizeof command);
  rip.line_len += 9;
}

void put_text(RipStream& rip, int32_t& curx, int32_t& cury, const char* text, std::size_t bytes,
              int32_t text_len) {
  int32_t x = curx, y = cury;
  if (text_len == 0) return;
  put_bar(rip, curx, cury, text_len);
  to_pixel(x, y);
  char command[6] = {'|', '@'};
  encode(x, command + 2);
  encode(y, command + 4);
  rip_put(rip, command, sizeof command);
  bool has_line_feed = std::memchr(text, '\n', bytes) != nullptr;
  if (has_line_feed)
    rip_write(rip, text, bytes);
  else
    rip_put(rip, text, bytes);
  rip.line_len += 5 + static_cast<int64_t>(bytes);
  curx += text_len;
  // However many line feeds the text holds, the cursor moves down one row, and the RIP line
  // is always broken after it.
  if (has_line_feed) {
    cury += 1;
    curx = 1;
    clamp_cursor(curx, cury);
    rip.line_len = 66;
  }
  if (rip.line_len > LINE_LIMIT) {
    rip_put(rip, "\r\n!", 3);  // the line break "\n!" as the file stores it
    rip.line_len = 0;
  }
}

}  // namespace zux
