// The ANSI of plain text, read as a RIP terminal's ANSI emulation reads it inside the text
// window: the colours of ESC[...m, cursor moves, erases and the control bytes. Every other
// escape sequence draws nothing.
#include <algorithm>

#include "rip2png/commands.h"

namespace zux::rip2png {

constexpr uint8_t ESC = 0x1B;

// A parameter's largest value kept: any move or count beyond it is clamped to the window
// anyway.
constexpr int LARGEST_PARAMETER = 9999;

// ANSI numbers its colours black, red, green, yellow, blue, magenta, cyan, white; the
// palette holds them in another order.
constexpr uint8_t ANSI_TO_SLOT[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static void set_foreground(TextAttribute& a, uint8_t slot) {
  if (a.reverse) {
    a.bg = slot;
  } else {
    a.fg = static_cast<uint8_t>(slot | (a.bold ? 8 : 0));
  }
}

static void set_background(TextAttribute& a, uint8_t slot) {
  if (a.reverse) {
    a.fg = static_cast<uint8_t>(slot | (a.bold ? 8 : 0));
  } else {
    a.bg = slot;
  }
}

// Bold under reverse, and its end (22), take the foreground from the background, without
// its bright bit: a RIP terminal draws ESC[7m then ESC[1m as light grey on light grey.
static void set_bold(TextAttribute& a, bool bold) {
  a.bold = bold;
  if (a.reverse) {
    a.fg = bold ? a.bg : static_cast<uint8_t>(a.bg & 7);
  } else {
    a.fg = static_cast<uint8_t>(bold ? a.fg | 8 : a.fg & 7);
  }
}

static void set_reverse(TextAttribute& a, bool reverse) {
  if (a.reverse != reverse) std::swap(a.fg, a.bg);
  a.reverse = reverse;
}

// Reverse swaps the colours once, when it is set; the colours set under it go to the other
// side, as a RIP terminal draws them. Blink (5) draws as steady text: a RIP terminal neither
// blinks it nor brightens its background. The bright colours 90 to 97 are bold with the
// colour (ESC[91m then ESC[39m is bright white); the bright backgrounds, 100 to 107, draw
// nothing.
static void apply_graphic_parameter(TextAttribute& a, int p) {
  if (p >= 90 && p <= 97) set_bold(a, true);
  if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) set_foreground(a, ANSI_TO_SLOT[p % 10]);
  if (p >= 40 && p <= 47) set_background(a, ANSI_TO_SLOT[p - 40]);
  switch (p) {
    case 0: a = TextAttribute{}; break;
    case 1: set_bold(a, true); break;
    case 22: set_bold(a, false); break;
    case 7: set_reverse(a, true); break;
    case 27: set_reverse(a, false); break;
    case 8: a.concealed = true; break;
    case 28: a.concealed = false; break;
    case 39: set_foreground(a, TEXT_FG); break;
    case 49: set_background(a, TEXT_BG); break;
    default: break;
  }
}

// A parameter, or `fallback` when the sequence leaves it out or gives 0.
static int parameter_or(const EscapeReader& e, int k, int fallback) {
  if (k >= e.count || k >= MOST_ESCAPE_PARAMETERS || e.parameters[k] == 0) return fallback;
  return e.parameters[k];
}

// The cursor's column, on the last one while a character waits to wrap past the edge.
static int cursor_col(const TextWindow& w) {
  return std::min(w.col, text_window_cols(w) - 1);
}

static void erase_in_display(Renderer& r, int mode) {
  const TextWindow& w = r.state.window;
  int last_col = text_window_cols(w) - 1;
  int last_row = text_window_rows(w) - 1;
  if (mode == 0) erase_text_cells(r, cursor_col(w), w.row, last_col, last_row);
  if (mode == 1) erase_text_cells(r, 0, 0, cursor_col(w), w.row);
  if (mode != 2) return;
  erase_text_cells(r, 0, 0, last_col, last_row);
  move_text_cursor(r, 0, 0);
}

static void erase_in_line(Renderer& r, int mode) {
  const TextWindow& w = r.state.window;
  int col = cursor_col(w);
  int last_col = text_window_cols(w) - 1;
  if (mode == 0) erase_text_cells(r, col, w.row, last_col, w.row);
  if (mode == 1) erase_text_cells(r, 0, w.row, col, w.row);
  if (mode == 2) erase_text_cells(r, 0, w.row, last_col, w.row);
}

static void set_graphic_rendition(Renderer& r) {
  const EscapeReader& e = r.ansi.escape;
  int kept = std::min(e.count, MOST_ESCAPE_PARAMETERS);
  if (kept == 0) apply_graphic_parameter(r.ansi.attribute, 0);
  for (int k = 0; k < kept; ++k) apply_graphic_parameter(r.ansi.attribute, e.parameters[k]);
}

static void save_cursor(Renderer& r) {
  r.ansi.saved_col = cursor_col(r.state.window);
  r.ansi.saved_row = r.state.window.row;
}

// A window made smaller since keeps the restored cursor inside it.
static void restore_cursor(Renderer& r) {
  move_text_cursor(r, r.ansi.saved_col, r.ansi.saved_row);
}

// The CSI sequence that ends in `final`; H and f count rows and columns from 1.
static void run_control_sequence(Renderer& r, uint8_t final) {
  const EscapeReader& e = r.ansi.escape;
  const TextWindow& w = r.state.window;
  int n = parameter_or(e, 0, 1);
  int col = cursor_col(w);
  switch (final) {
    case 'm': set_graphic_rendition(r); break;
    case 'H':
    case 'f': move_text_cursor(r, parameter_or(e, 1, 1) - 1, n - 1); break;
    case 'A': move_text_cursor(r, col, w.row - n); break;
    case 'B': move_text_cursor(r, col, w.row + n); break;
    case 'C': move_text_cursor(r, col + n, w.row); break;
    case 'D': move_text_cursor(r, col - n, w.row); break;
    case 'E': move_text_cursor(r, 0, w.row + n); break;
    case 'F': move_text_cursor(r, 0, w.row - n); break;
    case 'G': move_text_cursor(r, n - 1, w.row); break;
    case 'J': erase_in_display(r, parameter_or(e, 0, 0)); break;
    case 'K': erase_in_line(r, parameter_or(e, 0, 0)); break;
    case 's': save_cursor(r); break;
    case 'u': restore_cursor(r); break;
    default: break;
  }
}

static void begin_control_sequence(EscapeReader& e) {
  e = EscapeReader{};
  e.stage = EscapeStage::CSI;
}

static void read_parameter_digit(EscapeReader& e, int digit) {
  if (e.count == 0) e.count = 1;
  if (e.count > MOST_ESCAPE_PARAMETERS) return;
  int& p = e.parameters[e.count - 1];
  p = std::min(p * 10 + digit, LARGEST_PARAMETER);
}

// ESC[ with a control byte, or a byte above ASCII, before its end: a RIP terminal shows the
// ESC as its glyph, drops what it read of the sequence and then takes that byte as it would
// anywhere.
static void break_control_sequence(Renderer& r, uint8_t c) {
  r.ansi.escape.stage = EscapeStage::NONE;
  put_text_char(r, ESC);
  write_text_byte(r, c);
}

// "!" ends a sequence at once, as in ESC[!, the RIP query, which draws nothing.
static void read_control_sequence_byte(Renderer& r, uint8_t c) {
  EscapeReader& e = r.ansi.escape;
  if (c >= '0' && c <= '9') return read_parameter_digit(e, c - '0');
  if (c == ';') {
    e.count = std::min(std::max(e.count, 1) + 1, MOST_ESCAPE_PARAMETERS + 1);
    return;
  }
  if (c == ESC) {
    e.stage = EscapeStage::ESCAPE;
    return;
  }
  if (c < 0x20 || c > 0x7E) return break_control_sequence(r, c);
  if (c < 0x40 && c != '!') {  // an intermediate byte, a private mark or a ":"
    e.ignored = true;
    return;
  }
  e.stage = EscapeStage::NONE;
  if (!e.ignored) run_control_sequence(r, c);
}

// ESC c, the terminal's reset: the window cleared in the current background, and then the
// whole screen the text window, its cursor at the top-left cell. The attribute stays.
static void reset_text(Renderer& r) {
  erase_in_display(r, 2);
  r.state.window = TextWindow{};
}

// The byte after an ESC. ESC 7 and ESC 8 save and restore the cursor; ESC E begins a new
// line and ESC M goes a row up; ESC X, ESC ], ESC P, ESC ^ and ESC _ begin a string that
// draws nothing up to its end, ESC \ or a BEL; ESC and an intermediate byte (ESC ( 0, say)
// take one byte more. A RIP terminal draws the others, ESC D among them, as nothing.
static void read_escape_byte(Renderer& r, uint8_t c) {
  EscapeReader& e = r.ansi.escape;
  e.stage = EscapeStage::NONE;
  switch (c) {
    case '[': return begin_control_sequence(e);
    case ESC: e.stage = EscapeStage::ESCAPE; return;
    case '7': return save_cursor(r);
    case '8': return restore_cursor(r);
    case 'E': return new_line(r);
    case 'M': return reverse_line_feed(r);
    case 'c': return reset_text(r);
    case 'X':
    case ']':
    case 'P':
    case '^':
    case '_': e.stage = EscapeStage::STRING; return;
    default: break;
  }
  if (c >= 0x20 && c < 0x30) e.stage = EscapeStage::CHARSET;
  if (c < 0x20 || c > 0x7E) write_text_byte(r, c);
}

static void read_charset_byte(Renderer& r, uint8_t c) {
  if (c >= 0x20 && c < 0x30) return;
  r.ansi.escape.stage = EscapeStage::NONE;
  if (c < 0x20 || c > 0x7E) write_text_byte(r, c);
}

static void read_string_byte(EscapeReader& e, uint8_t c) {
  bool after_escape = e.stage == EscapeStage::STRING_ESCAPE;
  if (c == 0x07 || (after_escape && c == '\\')) {
    e.stage = EscapeStage::NONE;
    return;
  }
  e.stage = c == ESC ? EscapeStage::STRING_ESCAPE : EscapeStage::STRING;
}

// Tab goes to the next column that is a multiple of 8, counted in the window, or to the next
// line when the window has no such column, as a RIP terminal moves it.
static void tab(Renderer& r) {
  const TextWindow& w = r.state.window;
  int stop = (cursor_col(w) / 8 + 1) * 8;
  if (stop < text_window_cols(w)) return move_text_cursor(r, stop, w.row);
  new_line(r);
}

// A form feed clears the window as ESC[2J does. NUL and BEL draw nothing.
static void write_plain_byte(Renderer& r, uint8_t c) {
  const TextWindow& w = r.state.window;
  switch (c) {
    case 0x00:
    case 0x07: return;
    case 0x08: return move_text_cursor(r, cursor_col(w) - 1, w.row);
    case 0x09: return tab(r);
    case 0x0C: return erase_in_display(r, 2);
    case '\r': r.state.window.col = 0; return;
    case ESC: r.ansi.escape.stage = EscapeStage::ESCAPE; return;
    default: put_text_char(r, c);
  }
}

void write_text_byte(Renderer& r, uint8_t c) {
  EscapeReader& e = r.ansi.escape;
  switch (e.stage) {
    case EscapeStage::NONE: return write_plain_byte(r, c);
    case EscapeStage::ESCAPE: return read_escape_byte(r, c);
    case EscapeStage::CHARSET: return read_charset_byte(r, c);
    case EscapeStage::CSI: return read_control_sequence_byte(r, c);
    case EscapeStage::STRING:
    case EscapeStage::STRING_ESCAPE: return read_string_byte(e, c);
  }
}

// A line end breaks an unfinished ESC[ as a control byte does; a string takes the line end
// in and draws nothing.
void end_text_line(Renderer& r) {
  EscapeStage stage = r.ansi.escape.stage;
  if (stage == EscapeStage::STRING || stage == EscapeStage::STRING_ESCAPE) return;
  if (stage == EscapeStage::CSI) put_text_char(r, ESC);
  r.ansi.escape.stage = EscapeStage::NONE;
  new_line(r);
}

}  // namespace zux::rip2png
