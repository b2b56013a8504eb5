// RIP generation: the output stream with its DOS line ends, the line-charge rule, the commands
// with their MegaNums, the escaping of text, and the colour commands, which take palette
// indices. It knows RIP syntax and nothing of ANSI escape sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/zux.h"

namespace zux {

// The header's font style (|Y) is the 8 by 8 font, whose cell is base/screen.h's CELL_PIXELS.
constexpr char RIP_HEADER[] = "!|1K|w0010271610|Y00000100";
constexpr char RIP_TRAILER[] = "|#|#|#";
// A line break as the file stores it: "\n!" with the LF written as CR LF.
constexpr char RIP_LINE_BREAK[] = "\r\n!";

// The line-charge rule. Every command adds a charge to the RIP line it goes on, and a text run
// breaks the line after it once more than LINE_LIMIT has been charged. A command charges the
// sum of the lengths of its string arguments plus 1: the "|" and the command letter count 1
// together, and fixed characters inside a command (the "01" of the fill style) count nothing.
// The header charges its full length; the erase command and the trailer charge nothing. So a
// line holds more than its charge, and only text runs ever break it.
constexpr int64_t LINE_LIMIT = 60;
constexpr int64_t CHARGE_HEADER = sizeof RIP_HEADER - 1;
constexpr int64_t CHARGE_COLOR = 2 + 1;    // one two-digit colour code
constexpr int64_t CHARGE_BAR = 4 * 2 + 1;  // four MegaNums
// Two MegaNums and the text as written: escape characters count, an LF counts one.
constexpr int64_t charge_text(std::size_t bytes) {
  return 2 * 2 + static_cast<int64_t>(bytes) + 1;
}

// The RIP file is about twice the size of the art; the stream hands it to its sink 256 KiB at
// a time, so that a long conversion makes few calls. Where the writes to a file fall is the
// driver's (its open_output): the sizes that cost the system least are the file's concern.
constexpr std::size_t RIP_BUFFER_SIZE = 1 << 18;

struct RipStream {
  Sink out;
  // What the charge rule has counted for the current RIP line, the line length by which it is
  // broken: not its true length.
  int64_t line_charge = 0;
  // Set once a write to the file has failed; what is written from then on is dropped.
  bool failed = false;
  std::size_t used = 0;
  char buffer[RIP_BUFFER_SIZE];
};

// Copies bytes into the buffer, handing it to the file whenever it fills, so that the file is
// written in whole buffers.
void rip_fill(RipStream& rip, const char* bytes, std::size_t n);
// Writes bytes as they are: a command's own characters never include an LF. Inline, as most
// commands are a few bytes that fit in the buffer as it is.
inline void rip_put(RipStream& rip, const char* bytes, std::size_t n) {
  if (n > RIP_BUFFER_SIZE - rip.used) return rip_fill(rip, bytes, n);
  std::memcpy(rip.buffer + rip.used, bytes, n);
  rip.used += n;
}
// Hands everything buffered to the sink: 0, or ERR_FILE when a write has failed.
int16_t rip_flush(RipStream& rip);
// Room for a command of n bytes (at most RIP_BUFFER_SIZE) at the end of the buffer, which is
// handed to the sink first when it has less; the caller makes the command there and keeps it
// by adding n to rip.used. Fast path: a command made where it is written is never copied from
// the stack, where it would have been stored in pieces of a few bytes that the processor
// waits for when they are read back as one. The bytes are the same; only where the file's
// writes fall changes.
inline char* rip_room(RipStream& rip, std::size_t n) {
  if (n > RIP_BUFFER_SIZE - rip.used) rip_flush(rip);
  return rip.buffer + rip.used;
}
// Writes bytes as rip_put does when `keep` holds, and nothing otherwise. Fast path: they are
// stored either way and kept by moving the buffer's end past them, so that no branch depends
// on `keep`, which the art decides (whether a colour changed, whether a line breaks); the
// bytes kept are the same as with a test.
inline void rip_put_if(RipStream& rip, const char* bytes, std::size_t n, bool keep) {
  std::memcpy(rip_room(rip, n), bytes, n);
  rip.used += n * static_cast<std::size_t>(keep);
}

// What a text command's text became: its length as written, an LF counting one, and whether
// it held an LF. The writer meets every LF anyway, to store it as CR LF, so it tells the
// cursor rule about it and the text is not scanned a second time.
struct EscapedText {
  std::size_t bytes = 0;
  bool line_feed = false;
};

// Writes text for a text command straight into the buffer: "\", "!" and "|" get a backslash
// in front, and every LF is stored as CR LF. Nothing after the text is written, though its
// spare bytes may be read.
EscapedText put_escaped(RipStream& rip, const Span& text);

// Writes the two base-36 digits of value (0..1295), most significant first, to out, without a
// NUL; false for any other value, and out is left untouched.
bool put_meganum(int32_t value, char* out);
// Puts the MegaNums of `count` values into `out`, two characters each; false when one has
// none (the others are still put).
bool put_meganums(const int32_t* values, int count, char* out);

void write_header(RipStream& rip);
void write_trailer(RipStream& rip);
void write_erase(RipStream& rip);
// The two commands of a text run: the bar between the pixel corners (x0, y0) and (x1, y1) of
// `bar`, in the fill style, then the text at (x0, y0), escaped, in the drawing colour. They
// are written together: the bar depends only on the run's columns, known before the text is
// written, and the text stands at the bar's corner. Returns 0, or ERR_FATAL when a corner has
// no MegaNum (then nothing is written); line_feed tells whether the text held an LF.
int16_t write_run(RipStream& rip, const int32_t bar[4], const Span& text, bool& line_feed);
// The line rule at the end of a text run: a run that held a line feed always breaks the line,
// any other once the line is charged above LINE_LIMIT.
void end_text_run(RipStream& rip, bool had_line_feed);

// The palette indices of the last fill-style and drawing-colour commands written: 15, the
// code "0F", before the first.
struct ColorState {
  uint8_t fill_last = 15;
  uint8_t draw_last = 15;
};

// The colour commands take indices 0..15 of the 16-colour palette, written as a two-digit
// code: turning SGR values into them is the ANSI layer's. Each writes its command (the fill
// style, solid, for the bars; the drawing colour for the text) only when the index differs
// from the last one written.
void set_fill_color(RipStream& rip, ColorState& colors, uint8_t palette_index);
void set_draw_color(RipStream& rip, ColorState& colors, uint8_t palette_index);

// Mouse fields (|1M): a rectangle of the screen that, clicked, sends a host command, the
// keys typed. A terminal holds at most MAX_MOUSE_FIELDS of them.
constexpr int MAX_MOUSE_FIELDS = 128;

// Whether a terminal sends `keys`, the bytes a caller would type, from a host command. A
// control key (Esc, Tab, Enter, Ctrl-X) is written "^c" and sent as its byte, but not NUL,
// 30 or Delete; the terminal reads a typed "^" as the start of a control key, "$" as a text
// variable, "[...]" as a template, "((" as a pop-up menu and drops a backtick, so keys
// holding one of these cannot be sent.
bool sends_as_typed(std::string_view keys);

// Writes the mouse field whose pixel corners, inclusive, are those of `corners`: a click
// sends `keys` (which sends_as_typed), and a carriage return after them with `enter`; the
// field is shown inverted while pressed. A new RIP line begins after it. Returns 0, or
// ERR_FATAL when a corner has no MegaNum (then nothing is written).
int16_t write_mouse_field(RipStream& rip, const int32_t corners[4], std::string_view keys,
                          bool enter);

}  // namespace zux
