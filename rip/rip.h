// RIP generation: the output stream with its DOS line ends and line-length accounting,
// MegaNums and cell-to-pixel conversion, colour translation and text placement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace zux {

// Where bytes go: an open file, or a string when a conversion runs in memory.
struct Sink {
  std::FILE* file = nullptr;
  std::string* memory = nullptr;
};

// Returns false when the file did not take every byte.
bool sink_write(const Sink& sink, const char* bytes, std::size_t n);
inline bool sink_write(const Sink& sink, std::string_view text) {
  return sink_write(sink, text.data(), text.size());
}

// The emulated ANSI screen, in 8 by 8 pixel text cells.
constexpr int32_t SCREEN_COLS = 80;
constexpr int32_t SCREEN_ROWS = 52;
constexpr int32_t CELL_PIXELS = 8;

constexpr char RIP_HEADER[] = "!|1K|w0010271610|Y00000100";
constexpr char RIP_TRAILER[] = "|#|#|#";

// A RIP line is broken after a text run once more than this has been charged to it.
constexpr int64_t LINE_LIMIT = 60;

constexpr std::size_t RIP_BUFFER_SIZE = 1 << 16;

struct RipStream {
  Sink out;
  // Characters charged to the current RIP line by the charge rules, not its true length.
  int64_t line_len = 0;
  // Set once a write to the file has failed; what was buffered then is dropped.
  bool failed = false;
  std::size_t used = 0;
  char buffer[RIP_BUFFER_SIZE];
};

// Copies bytes into the buffer, flushing it whenever it fills, so that the file is written in
// whole buffers. A failed write to the file ends the run with ERR_FILE.
void rip_fill(RipStream& rip, const char* bytes, std::size_t n);
// Writes bytes that hold no LF, as they are: a command's own characters never include one.
// Inline, as most commands are a few bytes that fit in the buffer as it is.
inline void rip_put(RipStream& rip, const char* bytes, std::size_t n) {
  if (n > RIP_BUFFER_SIZE - rip.used) return rip_fill(rip, bytes, n);
  std::memcpy(rip.buffer + rip.used, bytes, n);
  rip.used += n;
}
// Writes bytes as they are, except that every LF is stored as CR LF. A failed write to the
// file ends the run with ERR_FILE.
void rip_write(RipStream& rip, const char* bytes, std::size_t n);
// Hands everything buffered to the sink; false when the file refused it.
bool rip_flush(RipStream& rip);

void write_header(RipStream& rip);
void write_trailer(RipStream& rip);
void write_erase(RipStream& rip);

// Keeps a column in 1..80 and a row in 1..52.
void clamp_cursor(int32_t& col, int32_t& row);
// Turns a cell into the pixel position of its top-left corner: 0, or ERR_PIXEL when the cell
// is off the screen (both values are then left as they were).
int16_t cell_to_pixel(int32_t& col, int32_t& row);
// Writes the two base-36 digits of value (0..1295) and a NUL into buf and returns buf;
// returns nullptr for any other value and leaves buf untouched.
char* to_meganum(int32_t value, char buf[3]);

// The two-character palette codes last translated and last written.
struct ColorState {
  char bg_code[3] = "00";
  char bg_last[3] = "0F";
  char fg_code[3] = "07";
  char fg_last[3] = "0F";
};

// Translate the SGR values and write a fill-style or drawing-colour command only when the
// code changed since the last one written.
void set_bg_color(RipStream& rip, ColorState& colors, int16_t bgcolor);
void set_fg_color(RipStream& rip, ColorState& colors, int16_t attr, int16_t fgcolor);

// Draws a run of text_len columns at the cursor: a bar in the fill colour, then the text,
// already escaped, in the drawing colour. Advances the cursor and breaks the RIP line.
void put_text(RipStream& rip, int32_t& curx, int32_t& cury, const char* text, std::size_t bytes,
              int32_t text_len);
// The bar under a run of text_len columns starting at the cursor.
void put_bar(RipStream& rip, int32_t curx, int32_t cury, int32_t text_len);

}  // namespace zux
