// The terminal: the parser's events applied to the cursor and to the grid of cells that the
// glyphs land in, drawn with the pen (pen.cpp).
#include <algorithm>
#include <array>

#include "art/art.h"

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
  return &grid_cell(g, row, col);
}

// An erased cell is blank in the current background, as a caller's terminal fills it; on
// black it is the cell a grid starts with.
Cell erased(const Terminal& t) {
  Cell blank;
  blank.bg = t.ink.bg;
  blank.bg_rgb = t.ink.bg_rgb;
  return blank;
}

// Erasing on black leaves rows not yet written unwritten, so that they add no rows to the art;
// a coloured erase writes them, up to `through` (the screen's last row, or the cursor's row).
void erase_cells(Terminal& t, int row, int from, int to) {
  Cell blank = erased(t);
  if (row >= t.grid.rows && blank == Cell{}) return;
  from = std::max(from, 0);
  to = std::min(to, t.grid.cols);
  if (row >= MAX_ROWS || from >= to) return;
  Cell* first = cell_at(t, row, from);  // the row's cells lie side by side in the grid
  std::fill(first, first + (to - from), blank);
}

// An erase: one in a colour is counted, since readers other than a caller's terminal may
// erase to black.
void note_erase(Terminal& t) {
  if (!(erased(t) == Cell{})) ++t.notes.coloured_erases;
}

// The rows erased to the end of the screen: those written, and on a coloured background the
// rows of the RIP screen too, which the caller's terminal fills.
int screen_end(const Terminal& t) {
  return erased(t) == Cell{} ? t.grid.rows : std::max(t.grid.rows, SCREEN_ROWS);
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
    if (Cell* cell = cell_at(t, c.row, c.col)) {
      *cell = t.ink;
      cell->glyph = glyph;
    }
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
  note_erase(t);
  int extent = param(p, 0, TO_END);
  int col = t.cursor.col;
  if (extent == TO_END) erase_cells(t, t.cursor.row, col, t.grid.cols);
  if (extent == TO_CURSOR) erase_cells(t, t.cursor.row, 0, col + 1);
  if (extent == ALL) erase_cells(t, t.cursor.row, 0, t.grid.cols);
}

// Clearing the whole screen also homes the cursor, as ANSI.SYS does, where a modern terminal
// leaves it; on black the screen then has no rows in use, on a colour it is filled with it.
void clear_screen(Terminal& t) {
  note_erase(t);
  t.grid.cells.clear();
  t.grid.rows = 0;
  for (int r = 0; r < screen_end(t); ++r) erase_cells(t, r, 0, t.grid.cols);
  if (!t.modern) move_to(t, 0, 0);
}

void erase_display(Terminal& t, const Params& p) {
  int extent = param(p, 0, TO_END);
  int row = t.cursor.row;
  if (extent != ALL) note_erase(t);
  if (extent == TO_END) {
    erase_cells(t, row, t.cursor.col, t.grid.cols);
    for (int r = row + 1; r < screen_end(t); ++r) erase_cells(t, r, 0, t.grid.cols);
  }
  if (extent == TO_CURSOR) {
    for (int r = 0; r < row; ++r) erase_cells(t, r, 0, t.grid.cols);
    erase_cells(t, row, 0, t.cursor.col + 1);
  }
  if (extent == ALL) clear_screen(t);
}

// ESC[Nb repeats the glyph just drawn N times; after anything else, another repeat too, it
// draws nothing, as a caller's terminal takes it.
void repeat_glyph(Terminal& t, const Params& p) {
  ++t.notes.repeats;
  if (t.last_glyph < 0) return;
  int times = param(p, 0, 1);  // 0 repeats nothing, where a move of 0 moves by 1
  for (int i = 0; i < times; ++i) put_glyph(t, static_cast<uint8_t>(t.last_glyph));
}

void save_cursor(Terminal& t, const Params&) {
  t.saved = t.cursor;
}
void restore_cursor(Terminal& t, const Params&) {
  move_to(t, t.saved.row, t.saved.col);
}

// SGR and ESC[...t set the pen (pen.cpp) and count what they use in the terminal's notes; the
// ink follows the pen.
void sgr(Terminal& t, const Params& p) {
  select_rendition(t.pen, t.notes, p);
  t.ink = pen_cell(t.pen, t.ice);
}
void pablodraw_colour(Terminal& t, const Params& p) {
  true_colour(t.pen, t.notes, p);
  t.ink = pen_cell(t.pen, t.ice);
}

using CsiHandler = void (*)(Terminal&, const Params&);

struct CsiEntry {
  char final = 0;
  CsiHandler handler = nullptr;
};

constexpr CsiEntry CSI_COMMANDS[] = {
    {'A', cursor_up},        {'B', cursor_down},     {'C', cursor_forward},
    {'D', cursor_back},      {'E', next_line},       {'F', previous_line},
    {'G', column_absolute},  {'H', cursor_position}, {'f', cursor_position},
    {'d', row_absolute},     {'J', erase_display},   {'K', erase_line},
    {'s', save_cursor},      {'u', restore_cursor},  {'m', sgr},
    {'t', pablodraw_colour}, {'b', repeat_glyph},
};

constexpr std::array<CsiHandler, 128> csi_table() {
  std::array<CsiHandler, 128> table{};
  for (const CsiEntry& entry : CSI_COMMANDS)
    table[static_cast<std::size_t>(entry.final)] = entry.handler;
  return table;
}

constexpr std::array<CsiHandler, 128> CSI_TABLE = csi_table();

// ---- control bytes

// BEL rings and NUL is nothing: neither draws.
void draw_nothing(Terminal& t) {
  ++t.notes.unseen_controls;
}

// A form feed clears the screen, as BBS art uses it.
void form_feed(Terminal& t) {
  ++t.notes.unseen_controls;
  clear_screen(t);
}

using ControlHandler = void (*)(Terminal&);

struct ControlEntry {
  char byte = 0;
  ControlHandler handler = nullptr;
};

constexpr ControlEntry CONTROLS[] = {
    {'\r', carriage_return}, {'\n', line_feed},    {'\t', tab},       {'\b', backspace},
    {'\a', draw_nothing},    {'\0', draw_nothing}, {'\f', form_feed},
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
  t.last_glyph = static_cast<uint8_t>(event.text.back());
}

// The other C0 bytes are glyphs, as ANSI art viewers draw them.
void on_control(Terminal& t, const Event& event) {
  t.last_glyph = -1;
  if (ControlHandler handler = CONTROL_TABLE[event.byte]) {
    handler(t);
  } else {
    put_glyph(t, event.byte);
    t.last_glyph = event.byte;
  }
}

// Two-byte sequences other than save (7) and restore (8) are ignored.
void on_escape(Terminal& t, const Event& event) {
  if (event.private_or_intermediate || (event.byte != '7' && event.byte != '8')) return;
  ++t.notes.escape_saves;
  if (event.byte == '7')
    save_cursor(t, {});
  else
    restore_cursor(t, {});
}

// A sequence with a private marker or an intermediate byte is a mode or private sequence and
// changes nothing; so does an unknown final byte.
// Any sequence, a repeat too, ends what a repeat draws.
void on_csi(Terminal& t, const Event& event) {
  CsiHandler handler = event.byte < CSI_TABLE.size() ? CSI_TABLE[event.byte] : nullptr;
  if (handler && !event.private_or_intermediate) handler(t, *event.params);
  t.last_glyph = -1;
}

void on_string(Terminal& t, const Event& event) {
  ++t.notes.strings;
  if (event.byte == ']') ++t.notes.osc_strings;
}

void on_event(Terminal& t, const Event& event) {
  if (event.kind == EventKind::ESCAPE || event.kind == EventKind::STRING) t.last_glyph = -1;
  switch (event.kind) {
    case EventKind::TEXT: return on_text(t, event);
    case EventKind::CONTROL: return on_control(t, event);
    case EventKind::ESCAPE: return on_escape(t, event);
    case EventKind::CSI: return on_csi(t, event);
    case EventKind::STRING: return on_string(t, event);
  }
}

}  // namespace

void interpret(Terminal& t, std::string_view art) {
  std::size_t at = 0;
  Event event;
  while (next_event(t.parser, art, at, event)) on_event(t, event);
}

}  // namespace zux::flat
