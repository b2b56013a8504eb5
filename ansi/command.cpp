#include <algorithm>
#include <array>

#include "ansi/ansi.h"
#include "base/palette.h"

namespace zux {

namespace {

// How many cells a cursor move goes: its first argument, or 1 when that is missing, 0 or
// negative. Moves are computed in 32 bits and clamped, so no step wraps the cursor round.
int32_t cursor_step(const AnsiCommand& cmd) {
  return cmd.args[0] < 1 ? 1 : cmd.args[0];
}

void cursor_up(Conversion& c, const AnsiCommand& cmd) {
  c.term.cury -= cursor_step(cmd);
}
void cursor_down(Conversion& c, const AnsiCommand& cmd) {
  c.term.cury += cursor_step(cmd);
}
void cursor_forward(Conversion& c, const AnsiCommand& cmd) {
  c.term.curx += cursor_step(cmd);
}
void cursor_back(Conversion& c, const AnsiCommand& cmd) {
  c.term.curx -= cursor_step(cmd);
}

void cursor_position(Conversion& c, const AnsiCommand& cmd) {
  c.term.cury = cmd.args[0] < 1 ? 1 : cmd.args[0];
  c.term.curx = cmd.args[1] < 1 ? 1 : cmd.args[1];
}

// Every variant clears the whole screen.
void erase_display(Conversion& c, const AnsiCommand&) {
  write_erase(c.rip);
  c.term.curx = 1;
  c.term.cury = 1;
}

void save_cursor(Conversion& c, const AnsiCommand&) {
  c.term.savex = c.term.curx;
  c.term.savey = c.term.cury;
}

// The saved cell was clamped when it was stored.
void restore_cursor(Conversion& c, const AnsiCommand&) {
  c.term.curx = c.term.savex;
  c.term.cury = c.term.savey;
}

void no_change(Conversion&, const AnsiCommand&) {}

// The SGR values of the eight ANSI colours: 30..37 the foreground, 40..47 the background.
constexpr int16_t SGR_FG = 30;
constexpr int16_t SGR_BG = 40;
constexpr int16_t ANSI_COLORS = 8;
// The attribute value that makes the foreground bright.
constexpr int16_t SGR_BOLD = 1;

// The field an SGR value goes to: 1..29 the attribute, 30..39 the foreground, 40..49 the
// background; any other value changes nothing. A lookup, as the values of one command go to
// fields in no order that a branch could foresee.
constexpr int32_t SGR_VALUES = 50;
constexpr auto SGR_FIELDS = [] {
  std::array<int16_t TerminalState::*, SGR_VALUES> fields{};
  for (int32_t v = 1; v < SGR_VALUES; ++v)
    fields[v] = v < SGR_FG   ? &TerminalState::attr
                : v < SGR_BG ? &TerminalState::fgcolor
                             : &TerminalState::bgcolor;
  return fields;
}();

// The colour of an SGR value from `first`, as an ANSI colour number: true when it names one.
bool ansi_color(int16_t value, int16_t first, uint8_t& color) {
  if (value < first || value >= first + ANSI_COLORS) return false;
  color = static_cast<uint8_t>(value - first);
  return true;
}

// The palette index of every ANSI colour number, normal and bright, so that finding one is a
// lookup.
constexpr auto PALETTE_INDEX = [] {
  std::array<uint8_t, 2 * BRIGHT> table{};
  for (uint8_t ansi = 0; ansi < table.size(); ++ansi) table[ansi] = ega_index(ansi);
  return table;
}();

// SGR colours become palette indices here, so that the RIP layer takes palette indices only.
void translate_colors(TerminalState& t) {
  uint8_t color;
  if (ansi_color(t.bgcolor, SGR_BG, color)) t.bg_index = PALETTE_INDEX[color];
  if (ansi_color(t.fgcolor, SGR_FG, color))
    t.fg_index = PALETTE_INDEX[t.attr == SGR_BOLD ? color + BRIGHT : color];
}

void set_sgr_field(TerminalState& t, int16_t v) {
  if (v >= 1 && v < SGR_VALUES) t.*SGR_FIELDS[v] = v;
}

// Each value goes to the field of its range; 0 in the first place resets the colours only.
void select_graphic_rendition(Conversion& c, const AnsiCommand& cmd) {
  TerminalState& t = c.term;
  if (cmd.args[0] == 0) {
    t.fgcolor = 37;
    t.bgcolor = 40;
  }
  for (int k = 0; k < cmd.arg_count; ++k) set_sgr_field(t, cmd.args[k]);
  translate_colors(t);
  set_fill_color(c.rip, c.colors, t.bg_index);
  set_draw_color(c.rip, c.colors, t.fg_index);
}

// Whether, and when, the cursor is pulled onto the screen: before the command's change of
// state, or after it.
enum class Clamp : uint8_t { no, before, after };
// Whether the text after the sequence is drawn from the cursor, or neither drawn nor counted.
enum class Text : uint8_t { dropped, placed };

struct CommandRow {
  char final;  // the command letter, as AnsiCommand::final holds it
  void (*act)(Conversion&, const AnsiCommand&);
  Clamp clamp;
  Text text;
};

// The command letters: adding a command is adding a row.
constexpr CommandRow COMMANDS[] = {
    {'A', cursor_up, Clamp::after, Text::placed},
    {'B', cursor_down, Clamp::after, Text::placed},
    {'C', cursor_forward, Clamp::after, Text::placed},
    {'D', cursor_back, Clamp::after, Text::placed},
    {'H', cursor_position, Clamp::after, Text::placed},
    {'f', cursor_position, Clamp::after, Text::placed},
    {'J', erase_display, Clamp::no, Text::dropped},
    {'K', no_change, Clamp::after, Text::dropped},
    {'s', save_cursor, Clamp::before, Text::dropped},
    {'u', restore_cursor, Clamp::no, Text::placed},
    {'m', select_graphic_rendition, Clamp::after, Text::placed},
    {'=', no_change, Clamp::no, Text::dropped},
};

// The row of every byte value, so that finding one is a lookup; -1 for no command.
constexpr auto ROW_OF = [] {
  std::array<int8_t, 256> rows{};
  rows.fill(-1);
  for (std::size_t i = 0; i < std::size(COMMANDS); ++i)
    rows[static_cast<unsigned char>(COMMANDS[i].final)] = static_cast<int8_t>(i);
  return rows;
}();

const CommandRow* command_row(char final) {
  int8_t row = ROW_OF[static_cast<unsigned char>(final)];
  return row < 0 ? nullptr : &COMMANDS[row];
}

void record_unknown_command(Conversion& c, const AnsiCommand& cmd) {
  UnknownCommand& u = c.unknown;
  u.seen = true;
  u.final = cmd.final;
  u.curx = c.term.curx;
  u.cury = c.term.cury;
  u.text.assign(cmd.text.bytes, cmd.text.n);
  std::copy(std::begin(cmd.args), std::end(cmd.args), u.args);
}

}  // namespace

bool is_final(char c) {
  return c == '\0' || command_row(c) != nullptr;
}

int16_t do_command(Conversion& c, const AnsiCommand& cmd) {
  const CommandRow* row = command_row(cmd.final);
  if (!row) {
    record_unknown_command(c, cmd);
    return ERR_PARSE;
  }
  TerminalState& t = c.term;
  if (row->clamp == Clamp::before) clamp_cursor(t.curx, t.cury);
  row->act(c, cmd);
  if (row->clamp == Clamp::after) clamp_cursor(t.curx, t.cury);
  c.places_text = row->text == Text::placed;
  return c.places_text ? put_text(c.rip, t, cmd.text) : 0;
}

int16_t continue_text(Conversion& c, Span piece) {
  if (!c.places_text) return 0;
  clamp_cursor(c.term.curx, c.term.cury);
  return put_text(c.rip, c.term, piece);
}

}  // namespace zux
