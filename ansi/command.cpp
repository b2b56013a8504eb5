#include <string>

#include "ansi/ansi.h"

namespace zux {

static bool is_sgr_attr(int16_t v) {
  return v >= 1 && v <= 29;
}
static bool is_sgr_fg(int16_t v) {
  return v >= 30 && v <= 39;
}
static bool is_sgr_bg(int16_t v) {
  return v >= 40 && v <= 49;
}

// Each value goes to the field of its range; 0 in the first place resets the colours only.
static void select_graphic_rendition(Conversion& c, const int16_t args[4]) {
  TerminalState& t = c.term;
  if (args[0] == 0) {
    t.fgcolor = 37;
    t.bgcolor = 40;
  }
  for (int k = 0; k < 4; ++k) {
    if (is_sgr_attr(args[k])) t.attr = args[k];
    if (is_sgr_fg(args[k])) t.fgcolor = args[k];
    if (is_sgr_bg(args[k])) t.bgcolor = args[k];
  }
  set_bg_color(c.rip, c.colors, t.bgcolor);
  set_fg_color(c.rip, c.colors, t.attr, t.fgcolor);
}

static void print_unknown_command(Conversion& c, const AnsiCommand& cmd) {
  std::string line = "Error Command ";
  line += cmd.final;
  line += ", Curx " + std::to_string(c.term.curx) + ",Cury " + std::to_string(c.term.cury);
  line += ", Text ";
  line.append(cmd.text, cmd.text_bytes);
  line += ", Args";
  for (int16_t arg : cmd.args) line += ", " + std::to_string(arg);
  sink_write(c.console, line + "\n");
}

int16_t do_command(Conversion& c, const AnsiCommand& cmd) {
  TerminalState& t = c.term;
  // A count that is missing, 0 or negative moves by one cell. Moves are computed in 32 bits
  // and clamped, so no count wraps the cursor round.
  int32_t n = cmd.args[0] < 1 ? 1 : cmd.args[0];
  bool clamp = true;
  bool place = true;
  switch (cmd.final) {
    case 'A': t.cury -= n; break;
    case 'B': t.cury += n; break;
    case 'C': t.curx += n; break;
    case 'D': t.curx -= n; break;
    case 'H':
    case 'f':
      t.cury = cmd.args[0] < 1 ? 1 : cmd.args[0];
      t.curx = cmd.args[1] < 1 ? 1 : cmd.args[1];
      break;
    case 'J':
      write_erase(c.rip);
      t.curx = 1;
      t.cury = 1;
      clamp = place = false;
      break;
    case 'K':
    case 's': place = false; break;
    case 'u':
      // The saved cell was clamped when it was stored.
      t.curx = t.savex;
      t.cury = t.savey;
      clamp = false;
      break;
    case 'm': select_graphic_rendition(c, cmd.args); break;
    case '=': clamp = place = false; break;
    default: print_unknown_command(c, cmd); return 3;
  }
  if (clamp) clamp_cursor(t.curx, t.cury);
  if (cmd.final == 's') {
    t.savex = t.curx;
    t.savey = t.cury;
  }
  c.places_text = place;
  if (place) put_text(c.rip, t.curx, t.cury, cmd.text, cmd.text_bytes, cmd.text_len);
  return 0;
}

void continue_text(Conversion& c, const char* piece, std::size_t n) {
  if (!c.places_text) return;
  TerminalState& t = c.term;
  clamp_cursor(t.curx, t.cury);
  std::size_t bytes = escape_text(piece, n, c.text);
  put_text(c.rip, t.curx, t.cury, c.text, bytes, static_cast<int32_t>(n));
}

}  // namespace zux
