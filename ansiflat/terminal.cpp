// The terminal: the parser's events applied to a cursor, a pen and the grid of cells that
// the glyphs land in.
#include <algorithm>
#include <array>

#include "ansiflat/stages.h"

namespace zux::flat {

namespace {

constexpr int TAB_STOP = 8;

// ---- the grid

Cell* cell_at(Terminal& t, int row, int col) {
  Grid& g = t.grid;
  if (row >= g.rows) {
    g.rows = row + 1;
    g.cells.resize(static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.cols));
  }
  if (col >= g.cols) return nullptr;
  return &g.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.cols) +
                  static_cast<std::size_t>(col)];
}

// Erased cells are blank on black, as viewers draw them.
void erase_cells(Terminal& t, int row, int from, int to) {
  Grid& g = t.grid;
  if (row >= g.rows) return;
  from = std::max(from, 0);
  to = std::min(to, g.cols);
  for (int col = from; col < to; ++col) *cell_at(t, row, col) = Cell{};
}

Cell pen_cell(const Terminal& t, uint8_t glyph) {
  const Pen& p = t.pen;
  uint8_t fg = p.reverse ? p.bg : p.fg;
  uint8_t bg = p.reverse ? p.fg : p.bg;
  if (p.bold || p.bright_fg) fg |= BRIGHT;
  if (p.bright_bg || (p.blink && t.ice)) bg |= BRIGHT;
  if (p.true_fg != NO_COLOUR) (p.reverse ? bg : fg) = static_cast<uint8_t>(p.true_fg);
  if (p.true_bg != NO_COLOUR) (p.reverse ? fg : bg) = static_cast<uint8_t>(p.true_bg);
  uint32_t fg_rgb = p.reverse ? p.bg_rgb : p.fg_rgb;
  uint32_t bg_rgb = p.reverse ? p.fg_rgb : p.bg_rgb;
  if (p.conceal) {
    fg = bg;
    fg_rgb = bg_rgb;
  }
  return Cell{glyph, fg, bg, p.blink && !t.ice, fg_rgb, bg_rgb};
}

void next_row(Cursor& c) {
  c.col = 0;
  c.row = std::min(c.row + 1, MAX_ROWS);
}

// Writing into the last column wraps straight to the next row, as DOS did. A modern terminal
// keeps the cursor on the last column and wraps only when the next glyph comes, so a line end
// after a full row adds no blank row.
void put_glyph(Terminal& t, uint8_t glyph) {
  Cursor& c = t.cursor;
  if (t.wrap_pending) next_row(c);
  t.wrap_pending = false;
  if (c.row >= MAX_ROWS) {
    ++t.dropped_glyphs;
  } else {
    t.widest = std::max(t.widest, c.col + 1);
    if (Cell* cell = cell_at(t, c.row, c.col)) *cell = pen_cell(t, glyph);
  }
  if (++c.col < t.width) return;
  t.wrap_pending = t.modern;
  if (t.modern)
    c.col = t.width - 1;
  else
    next_row(c);
}

// ---- the cursor

// Every move of the cursor ends a wrap that is pending.
void move_to(Terminal& t, int row, int col) {
  t.wrap_pending = false;
  t.cursor.row = std::clamp(row, 0, MAX_ROWS);
  t.cursor.col = std::clamp(col, 0, t.width - 1);
}

void carriage_return(Terminal& t) {
  move_to(t, t.cursor.row, 0);
}

void line_feed(Terminal& t) {
  move_to(t, t.cursor.row + 1, 0);
}

void tab(Terminal& t) {
  ++t.notes.tabs;
  move_to(t, t.cursor.row, (t.cursor.col / TAB_STOP + 1) * TAB_STOP);
}

void backspace(Terminal& t) {
  ++t.notes.backspaces;
  move_to(t, t.cursor.row, t.cursor.col - 1);
}

// ---- control sequences

int param(const Params& p, int i, int fallback) {
  return i < p.count && p.values[static_cast<std::size_t>(i)] >= 0
             ? p.values[static_cast<std::size_t>(i)]
             : fallback;
}

// A count or a position: absent and 0 both mean 1.
int count_param(const Params& p, int i) {
  return std::max(param(p, i, 1), 1);
}

void cursor_up(Terminal& t, const Params& p) {
  move_to(t, t.cursor.row - count_param(p, 0), t.cursor.col);
}
void cursor_down(Terminal& t, const Params& p) {
  move_to(t, t.cursor.row + count_param(p, 0), t.cursor.col);
}
void cursor_forward(Terminal& t, const Params& p) {
  move_to(t, t.cursor.row, t.cursor.col + count_param(p, 0));
}
void cursor_back(Terminal& t, const Params& p) {
  move_to(t, t.cursor.row, t.cursor.col - count_param(p, 0));
}
void next_line(Terminal& t, const Params& p) {
  ++t.notes.line_moves;
  move_to(t, t.cursor.row + count_param(p, 0), 0);
}
void previous_line(Terminal& t, const Params& p) {
  ++t.notes.line_moves;
  move_to(t, t.cursor.row - count_param(p, 0), 0);
}
void column_absolute(Terminal& t, const Params& p) {
  ++t.notes.line_moves;
  move_to(t, t.cursor.row, count_param(p, 0) - 1);
}
void row_absolute(Terminal& t, const Params& p) {
  ++t.notes.line_moves;
  move_to(t, count_param(p, 0) - 1, t.cursor.col);
}
void cursor_position(Terminal& t, const Params& p) {
  move_to(t, count_param(p, 0) - 1, count_param(p, 1) - 1);
}

// 0: from the cursor to the end, 1: from the start to the cursor, 2: all of it.
enum EraseExtent { TO_END = 0, TO_CURSOR = 1, ALL = 2 };

void erase_line(Terminal& t, const Params& p) {
  int extent = param(p, 0, TO_END);
  int col = t.cursor.col;
  if (extent == TO_END) erase_cells(t, t.cursor.row, col, t.grid.cols);
  if (extent == TO_CURSOR) erase_cells(t, t.cursor.row, 0, col + 1);
  if (extent == ALL) erase_cells(t, t.cursor.row, 0, t.grid.cols);
}

// Clearing the whole screen also homes the cursor, as ANSI.SYS does, where a modern terminal
// leaves it; the screen then has no rows in use.
void erase_display(Terminal& t, const Params& p) {
  int extent = param(p, 0, TO_END);
  int row = t.cursor.row;
  if (extent == TO_END) {
    erase_cells(t, row, t.cursor.col, t.grid.cols);
    for (int r = row + 1; r < t.grid.rows; ++r) erase_cells(t, r, 0, t.grid.cols);
  }
  if (extent == TO_CURSOR) {
    for (int r = 0; r < std::min(row, t.grid.rows); ++r) erase_cells(t, r, 0, t.grid.cols);
    erase_cells(t, row, 0, t.cursor.col + 1);
  }
  if (extent == ALL) {
    t.grid.cells.clear();
    t.grid.rows = 0;
    if (!t.modern) move_to(t, 0, 0);
  }
}

void save_cursor(Terminal& t, const Params&) {
  t.saved = t.cursor;
}
void restore_cursor(Terminal& t, const Params&) {
  move_to(t, t.saved.row, t.saved.col);
}

// A colour of the sixteen, normal or bright, replaces a 24-bit one.
void set_foreground(Pen& pen, int colour, bool bright) {
  pen.fg = static_cast<uint8_t>(colour);
  pen.bright_fg = bright;
  pen.true_fg = NO_COLOUR;
  pen.fg_rgb = NO_RGB;
}

void set_background(Pen& pen, int colour, bool bright) {
  pen.bg = static_cast<uint8_t>(colour);
  pen.bright_bg = bright;
  pen.true_bg = NO_COLOUR;
  pen.bg_rgb = NO_RGB;
}

// One SGR value.
void set_rendition(Pen& pen, int value) {
  if (value >= 30 && value <= 37) set_foreground(pen, value - 30, false);
  if (value >= 40 && value <= 47) set_background(pen, value - 40, false);
  if (value >= 90 && value <= 97) set_foreground(pen, value - 90, true);
  if (value >= 100 && value <= 107) set_background(pen, value - 100, true);
  switch (value) {
    case 0: pen = Pen{}; break;
    case 1:
      pen.bold = true;
      if (pen.true_fg != NO_COLOUR) pen.fg_rgb = NO_RGB;
      pen.true_fg = NO_COLOUR;
      break;
    case 2:  // faint: shown as normal intensity
    case 21:
    case 22: pen.bold = false; break;
    case 5: pen.blink = true; break;
    case 25: pen.blink = false; break;
    case 7: pen.reverse = true; break;
    case 27: pen.reverse = false; break;
    case 8: pen.conceal = true; break;
    case 39: set_foreground(pen, 7, false); break;
    case 49: set_background(pen, BLACK, false); break;
    default: break;
  }
}

// ---- colours beyond the sixteen

// The sixteen colours as ANSI art viewers draw them (the VGA palette), in ANSI order.
constexpr uint32_t ANSI_RGB[] = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

constexpr int CHANNEL_MAX = 255;

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

long squared_distance(Rgb c, uint32_t colour) {
  auto square = [&](int channel, int shift) {
    long d = channel - static_cast<int>((colour >> shift) & CHANNEL_MAX);
    return d * d;
  };
  return square(c.r, 16) + square(c.g, 8) + square(c.b, 0);
}

// The nearest by squared Euclidean distance in RGB; of two equally near, the lower number.
uint8_t nearest_of_sixteen(Rgb c) {
  uint8_t best = 0;
  for (uint8_t i = 1; i < std::size(ANSI_RGB); ++i) {
    if (squared_distance(c, ANSI_RGB[i]) < squared_distance(c, ANSI_RGB[best])) best = i;
  }
  return best;
}

// The xterm table of 256 colours: the sixteen, a 6x6x6 cube, then 24 greys.
constexpr int CUBE_FIRST = 16;
constexpr int GREY_FIRST = 232;
constexpr int TABLE_SIZE = 256;
constexpr int CUBE_SIDE = 6;
constexpr int CUBE_LEVELS[CUBE_SIDE] = {0, 95, 135, 175, 215, 255};
constexpr int GREY_BASE = 8;
constexpr int GREY_STEP = 10;

// A colour of the table from CUBE_FIRST on.
Rgb indexed_rgb(int index) {
  if (index >= GREY_FIRST) {
    int grey = GREY_BASE + GREY_STEP * (index - GREY_FIRST);
    return {grey, grey, grey};
  }
  int k = index - CUBE_FIRST;
  return {CUBE_LEVELS[k / (CUBE_SIDE * CUBE_SIDE)], CUBE_LEVELS[k / CUBE_SIDE % CUBE_SIDE],
          CUBE_LEVELS[k % CUBE_SIDE]};
}

uint32_t packed(Rgb c) {
  return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// A colour of the sixteen set as SGR 30-37 or 90-97 sets it, or 40-47 or 100-107.
void set_colour(Pen& pen, bool background, uint8_t colour) {
  auto set = background ? set_background : set_foreground;
  set(pen, colour & ~BRIGHT, (colour & BRIGHT) != 0);
}

Rgb rgb_params(const Params& p, int first) {
  auto channel = [&](int i) { return std::min(param(p, first + i, 0), CHANNEL_MAX); };
  return Rgb{channel(0), channel(1), channel(2)};
}

// 38 and 48 bring their own values, 5;N or 2;R;G;B, which are no SGR values of their own.
// A colour whose values are all there is drawn as the nearest of the sixteen; returns how
// many values follow the 38 or 48.
constexpr int EXTENDED_FG = 38;
constexpr int EXTENDED_BG = 48;
constexpr int INDEXED = 5;
constexpr int DIRECT = 2;

int extended_colour(Terminal& t, const Params& p, int i) {
  int form = param(p, i + 1, -1);
  int values = form == INDEXED ? 2 : form == DIRECT ? 4 : 0;
  if (values == 0 || i + values >= p.count) return values;
  int index = param(p, i + 2, 0);
  if (form == INDEXED && index >= TABLE_SIZE) return values;
  bool background = param(p, i, 0) == EXTENDED_BG;
  ++t.notes.extended_colour;
  if (form == INDEXED && index < CUBE_FIRST) {
    set_colour(t.pen, background, static_cast<uint8_t>(index));
    return values;
  }
  Rgb rgb = form == INDEXED ? indexed_rgb(index) : rgb_params(p, i + 2);
  set_colour(t.pen, background, nearest_of_sixteen(rgb));
  (background ? t.pen.bg_rgb : t.pen.fg_rgb) = packed(rgb);
  return values;
}

void select_rendition(Terminal& t, const Params& p) {
  if (p.count == 0) set_rendition(t.pen, 0);
  for (int i = 0; i < p.count; ++i) {
    int value = param(p, i, 0);
    if (value == EXTENDED_FG || value == EXTENDED_BG) {
      i += extended_colour(t, p, i);
      continue;
    }
    if ((value >= 90 && value <= 97) || (value >= 100 && value <= 107)) ++t.notes.bright_forms;
    set_rendition(t.pen, value);
  }
}

// PabloDraw's 24-bit colours: ESC[0;R;G;Bt the background, ESC[1;R;G;Bt the foreground, as
// ansilove reads them too; drawn as the nearest of the sixteen, which the pen holds apart.
enum TrueColourLayer { TRUE_BACKGROUND = 0, TRUE_FOREGROUND = 1 };
constexpr int TRUE_COLOUR_VALUES = 4;

void true_colour(Terminal& t, const Params& p) {
  int layer = param(p, 0, -1);
  if ((layer != TRUE_BACKGROUND && layer != TRUE_FOREGROUND) || p.count < TRUE_COLOUR_VALUES)
    return;
  Rgb rgb = rgb_params(p, 1);
  bool background = layer == TRUE_BACKGROUND;
  (background ? t.pen.true_bg : t.pen.true_fg) = nearest_of_sixteen(rgb);
  (background ? t.pen.bg_rgb : t.pen.fg_rgb) = packed(rgb);
  ++t.notes.true_colour;
}

using CsiHandler = void (*)(Terminal&, const Params&);

struct CsiEntry {
  char final = 0;
  CsiHandler handler = nullptr;
};

constexpr CsiEntry CSI_COMMANDS[] = {
    {'A', cursor_up},       {'B', cursor_down},    {'C', cursor_forward},   {'D', cursor_back},
    {'E', next_line},       {'F', previous_line},  {'G', column_absolute},  {'H', cursor_position},
    {'f', cursor_position}, {'d', row_absolute},   {'J', erase_display},    {'K', erase_line},
    {'s', save_cursor},     {'u', restore_cursor}, {'m', select_rendition}, {'t', true_colour},
};

constexpr std::array<CsiHandler, 128> csi_table() {
  std::array<CsiHandler, 128> table{};
  for (const CsiEntry& entry : CSI_COMMANDS)
    table[static_cast<std::size_t>(entry.final)] = entry.handler;
  return table;
}

constexpr std::array<CsiHandler, 128> CSI_TABLE = csi_table();

// ---- control bytes

using ControlHandler = void (*)(Terminal&);

struct ControlEntry {
  char byte = 0;
  ControlHandler handler = nullptr;
};

constexpr ControlEntry CONTROLS[] = {
    {'\r', carriage_return},
    {'\n', line_feed},
    {'\t', tab},
    {'\b', backspace},
};

constexpr std::array<ControlHandler, 256> control_table() {
  std::array<ControlHandler, 256> table{};
  for (const ControlEntry& entry : CONTROLS) {
    table[static_cast<unsigned char>(entry.byte)] = entry.handler;
  }
  return table;
}

constexpr std::array<ControlHandler, 256> CONTROL_TABLE = control_table();

// ---- the events

void on_text(Terminal& t, const Event& event) {
  for (char glyph : event.text) put_glyph(t, static_cast<uint8_t>(glyph));
}

// The other C0 bytes are glyphs, as ANSI art viewers draw them.
void on_control(Terminal& t, const Event& event) {
  if (ControlHandler handler = CONTROL_TABLE[event.byte])
    handler(t);
  else
    put_glyph(t, event.byte);
}

// Two-byte sequences other than save (7) and restore (8) are ignored.
void on_escape(Terminal& t, const Event& event) {
  if (event.private_or_intermediate || (event.byte != '7' && event.byte != '8')) return;
  ++t.notes.escape_saves;
  if (event.byte == '7')
    t.saved = t.cursor;
  else
    move_to(t, t.saved.row, t.saved.col);
}

// A sequence with a private marker or an intermediate byte is a mode or private sequence and
// changes nothing; so does an unknown final byte.
void on_csi(Terminal& t, const Event& event) {
  CsiHandler handler = event.byte < CSI_TABLE.size() ? CSI_TABLE[event.byte] : nullptr;
  if (handler && !event.private_or_intermediate) handler(t, *event.params);
}

void on_string(Terminal& t, const Event& event) {
  ++t.notes.strings;
  if (event.byte == ']') ++t.notes.osc_strings;
}

using EventHandler = void (*)(Terminal&, const Event&);

// In the order of EventKind.
constexpr EventHandler EVENT_HANDLERS[] = {on_text, on_control, on_escape, on_csi, on_string};

}  // namespace

void interpret(Terminal& t, std::string_view art) {
  std::size_t at = 0;
  Event event;
  while (next_event(t.parser, art, at, event)) {
    EVENT_HANDLERS[static_cast<std::size_t>(event.kind)](t, event);
  }
}

}  // namespace zux::flat
