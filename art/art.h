// Reading art as a terminal does, in the order it runs: the SAUCE record, UTF-8 art, the byte
// parser that splits the art into events, the pen that SGR sets, and the terminal that applies
// the events to a grid of cells. It knows nothing of RIP, files or flattening.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/palette.h"
#include "base/screen.h"

namespace zux::flat {

// MAX_ROWS: the art rows held in memory. Glyphs below them are dropped, and a message counts
// them.
constexpr int MAX_ROWS = 10000;

// MAX_WIDTH: the widest screen, in columns, that --width accepts.
constexpr int MAX_WIDTH = 4096;

// DEFAULT_WIDTH: the screen width art is read with where neither the reader nor the SAUCE
// record gives one.
constexpr int DEFAULT_WIDTH = 80;

// A cell's colours are ANSI numbers, 0..7 and BRIGHT (8) more for the bright forms, as
// base/palette.h counts them.
constexpr uint8_t BLACK = 0;

// No colour beyond the sixteen (Cell::fg_rgb, Cell::bg_rgb): it is no 0xRRGGBB.
constexpr uint32_t NO_RGB = 0xFFFFFFFF;

struct Cell {
  uint8_t glyph = ' ';
  uint8_t fg = 7;
  uint8_t bg = BLACK;
  // In the grid, set only where blink is not shown as a bright background; in the flattened
  // art (WindowCells::flat), set where blink stands for the bright form of the background.
  bool blink = false;
  // Where the art gives a colour beyond the sixteen (24-bit, or of the 256), that colour as
  // 0xRRGGBB, as a terminal of today draws it; `fg` and `bg` hold the nearest of the sixteen,
  // which a RIP screen draws. Set in the grid and FlatPage::art only.
  uint32_t fg_rgb = NO_RGB;
  uint32_t bg_rgb = NO_RGB;

  bool operator==(const Cell&) const = default;
};

// Counts of what the art uses that the converter cannot show, or that renderers read in
// different ways, for the messages and for comparisons with other renderers.
struct Notes {
  // Colours beyond the sixteen, drawn as the nearest of them.
  long true_colour = 0;      // ESC[...t
  long extended_colour = 0;  // SGR 38 and 48
  long bright_forms = 0;     // SGR 90-97 and 100-107
  long tabs = 0;
  long backspaces = 0;
  long escape_saves = 0;    // ESC 7 and ESC 8
  long strings = 0;         // OSC, DCS, APC, PM and SOS
  long osc_strings = 0;     // OSC alone
  long line_moves = 0;      // CSI E, F, G and d
  long unmarked_sauce = 0;  // 1 where a SAUCE record follows the art with no SUB before it
  // What a caller's terminal takes in its own way, and other readers may not.
  long unseen_controls = 0;  // BEL, NUL and form feeds, which draw nothing
  long coloured_erases = 0;  // erases in a colour other than black, which fill with it
  long repeats = 0;          // ESC[Nb
};

constexpr char ESC = '\x1B';
constexpr char SUB = '\x1A';

// The fields of a SAUCE record that change how the art is read, and the record itself, the
// artist's credit, to be kept in what is written of the art.
struct Sauce {
  bool present = false;
  int width = 0;  // 0 where the record gives none
  bool ice = false;
  // The record names a font: the art is in its 256 glyphs, byte by byte, never UTF-8.
  bool names_font = false;
  std::size_t art_end = 0;  // where the record, or its comments, begin
  std::string kept;         // the comments, where `tail` holds them, and the record
};

// The bytes at the end of an input that read_sauce needs: the size of a SAUCE record and of
// the most comments it can have, 255 lines, so that they are kept too.
constexpr std::size_t SAUCE_TAIL = 128 + 5 + 64 * 255;

// Returns the SAUCE record at the end of an input of `input_size` bytes, with `present` false
// where there is none; `tail` holds the input's last bytes, at least 128 of them where the
// input is that long, and SAUCE_TAIL of them for its comments to be kept.
Sauce read_sauce(std::string_view tail, std::size_t input_size);

// What a written file is, as its SAUCE record says: the file type, and the TInfo1-3 fields.
struct SauceType {
  uint8_t file_type = 1;
  uint16_t info[3] = {};
  // The flags, the font name and the TInfo4 kept from the art apply to it (they do to ANSI
  // art); a type without them has them 0.
  bool keeps_flags = true;
};

// What a written file's record says of how it is read, for a type that keeps the flags: `ice`,
// that blink is a bright background (the iCE flag); `cp437`, that its bytes are CP437 glyphs,
// where they could be taken for UTF-8 (the font name "IBM VGA", where the record names none).
struct SauceMarks {
  bool ice = false;
  bool cp437 = false;
};

// A SUB and `kept` (Sauce::kept) made the record of a file of `file_size` bytes of `type`,
// to be appended to it; "" where `kept` is empty. The credit (title, author, group, date,
// comments) stays as it was; the flags and font name, for a type that keeps them, say `marks`.
std::string sauce_for(std::string_view kept, std::size_t file_size, const SauceType& type,
                      const SauceMarks& marks);
// A record with no title, author, group, date or comments, for flattened art that needs a
// record to be read back as it is and whose art had none.
std::string blank_sauce();
// `kept` (Sauce::kept) with every control byte of its text, the comments and the title,
// author, group and date, made a space: a line end, or the Ctrl-A and Ctrl-B that begin RIP
// commands anywhere on a line, so that no text of it is read as RIP commands where it follows
// a RIP file. The rest of the record is numbers that the writer sets.
std::string sauce_text_without_controls(std::string kept);
// Returns whether a reader would take the last 128 bytes of `bytes` for a SAUCE record, as it
// does when they begin with the record's signature.
bool ends_in_sauce(std::string_view bytes);

// ---- UTF-8 art (utf8.cpp): art whose every byte is of a valid UTF-8 character, and whose
// characters beyond ASCII mostly have a CP437 form, is read as the CP437 bytes they stand
// for. CP437 art is seldom valid UTF-8 by chance, and what it then reads as is mostly
// characters with no CP437 form, so it is read as CP437.

// Where a reader of UTF-8 stands between two bytes, and what it has read.
struct Utf8Reader {
  char32_t character = 0;    // the bits read so far of the character being read
  int missing = 0;           // its bytes still to come
  unsigned char low = 0x80;  // the range of its next byte
  unsigned char high = 0xBF;
  bool valid = true;
  long with_form = 0;  // characters beyond ASCII with a CP437 form
  long without_form = 0;
};

// The CP437 byte of a character beyond ASCII, or -1 where it has none.
int cp437_byte(char32_t character);
// Reads art, a piece at a time, for reads_as_utf8.
void check_utf8(Utf8Reader& reader, std::string_view art);
// Whether the art read by check_utf8 is read as UTF-8.
bool reads_as_utf8(const Utf8Reader& reader);
// The CP437 bytes of a piece of art that check_utf8 found valid: a character with no CP437
// form is drawn as "?".
std::string decode_utf8(Utf8Reader& reader, std::string_view art);

// ---- the byte parser (parser.cpp): it splits the art into events and knows only the syntax
// of control sequences; what they do is the terminal's. ANSI music it skips.

constexpr int MAX_PARAMS = 16;

// The parameters of a control sequence, split at ";" and ":".
struct Params {
  int count = 0;
  std::array<int, MAX_PARAMS> values{};  // -1 where a parameter is empty
};

// Parameter `i`, counted from 0, or `fallback` where it is empty or not given.
inline int param(const Params& p, int i, int fallback) {
  return i < p.count && p.values[static_cast<std::size_t>(i)] >= 0
             ? p.values[static_cast<std::size_t>(i)]
             : fallback;
}

enum class EventKind : uint8_t {
  TEXT,     // glyphs: a run of bytes from 0x20 up
  CONTROL,  // a C0 byte other than ESC
  ESCAPE,   // ESC, any intermediate bytes, and a final byte 0x30-0x7E
  CSI,      // ESC [, parameters, any intermediate bytes, and a final byte 0x40-0x7E
  STRING,   // the start of an OSC, DCS, APC, PM or SOS string; what it holds is skipped
};

// One event of the parser. Of its fields, only those whose comment names its kind are set.
struct Event {
  EventKind kind = EventKind::TEXT;
  std::string_view text;  // TEXT: a part of the bytes handed to next_event
  // CONTROL: the byte; ESCAPE and CSI: the final byte; STRING: the byte after the ESC.
  uint8_t byte = 0;
  // ESCAPE and CSI: a private marker ("<=>?") or an intermediate byte came before the final one.
  bool private_or_intermediate = false;
  const Params* params = nullptr;  // CSI: held by the parser until its next event
};

// Where the parser stands between two bytes, so that art can be read in pieces.
enum class ParseState : uint8_t {
  GROUND,
  ESCAPE,
  ESCAPE_INTERMEDIATE,
  CSI_PARAMS,
  CSI_INTERMEDIATE,
  STRING,
  STRING_ESCAPE,
  MUSIC,
};

struct Parser {
  ParseState state = ParseState::GROUND;
  Params params;
  int value = -1;  // the parameter being read; -1 while it is empty
  bool has_param_bytes = false;
  bool private_or_intermediate = false;
};

// Reads `bytes` from `at` up to the end of the next event, moves `at` past what it read and
// returns true; false when the bytes end first. A sequence cut at their end goes on in the
// next bytes handed in.
bool next_event(Parser& parser, std::string_view bytes, std::size_t& at, Event& event);

// ---- the pen (pen.cpp): the SGR state that glyphs are drawn with.

constexpr int NO_COLOUR = -1;

// The SGR state. Colours are 0..7; the flags bring in the bright forms. A 24-bit colour
// (ESC[...t) is held apart, as the nearest of the sixteen: as ansilove draws it, bold does not
// brighten it, and bold ends a 24-bit foreground, bringing back the SGR one.
struct Pen {
  uint8_t fg = 7;
  uint8_t bg = BLACK;
  bool bold = false;
  bool bright_fg = false;  // 90-97
  bool bright_bg = false;  // 100-107
  bool blink = false;
  bool reverse = false;
  bool conceal = false;
  int true_fg = NO_COLOUR;  // 0..15
  int true_bg = NO_COLOUR;
  // A colour beyond the sixteen as the art gives it (Cell::fg_rgb), of ESC[...t or SGR 38
  // and 48, beside the nearest of the sixteen that the other fields hold.
  uint32_t fg_rgb = NO_RGB;
  uint32_t bg_rgb = NO_RGB;
};

// SGR (ESC[...m): the pen takes the values in order. Colours of the xterm table of 256 and
// 24-bit colours (38 and 48) become the nearest of the sixteen; `notes` counts them and the
// bright forms 90-97 and 100-107.
void select_rendition(Pen& pen, Notes& notes, const Params& params);

// PabloDraw's 24-bit colours, ESC[0;R;G;Bt for the background and ESC[1;R;G;Bt for the
// foreground, held as the nearest of the sixteen; `notes` counts them.
void true_colour(Pen& pen, Notes& notes, const Params& params);

// The cell that the pen draws a glyph as, with a space for its glyph; with `ice`, blink is a
// bright background.
Cell pen_cell(const Pen& pen, bool ice);

// ---- the terminal (terminal.cpp): the events applied to the cursor and the grid.

// The cells written so far: `cols` columns (the screen width, at most SCREEN_COLS, since the
// RIP screen shows no more) by `rows` rows, top row first.
struct Grid {
  int cols = SCREEN_COLS;
  int rows = 0;
  std::vector<Cell> cells;
};

// The cell at `row` and `col` of the grid, counted from 0; both must lie inside it.
inline std::size_t grid_index(const Grid& grid, int row, int col) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.cols) +
         static_cast<std::size_t>(col);
}
inline Cell& grid_cell(Grid& grid, int row, int col) {
  return grid.cells[grid_index(grid, row, col)];
}
inline const Cell& grid_cell(const Grid& grid, int row, int col) {
  return grid.cells[grid_index(grid, row, col)];
}

// The cursor's cell, counted from 0.
struct Cursor {
  int col = 0;
  int row = 0;
};

// The terminal's state: the width the art is read with, the SAUCE record's iCE flag, the grid,
// the pen, the cursor and the cursor that ESC 7 and CSI s save.
struct Terminal {
  int width = SCREEN_COLS;
  bool ice = false;
  // Whether a full row wraps as a modern terminal wraps it, only when the next glyph comes,
  // rather than at once, as DOS did.
  bool modern = false;
  bool wrap_pending = false;  // modern: the cursor is on the last column of a full row
  Grid grid;
  Pen pen;
  Cell ink;  // pen_cell of the pen, made again whenever the pen changes
  Cursor cursor;
  Cursor saved;
  int last_glyph = -1;      // the glyph just drawn, which ESC[Nb repeats; -1 after anything else
  int widest = 0;           // the widest row written, in columns, beyond `grid.cols` too
  long dropped_glyphs = 0;  // glyphs below row MAX_ROWS
  Notes notes;
  Parser parser;
};

// Reads a piece of art (no SUB, no SAUCE record) into the terminal's grid, event by event;
// a sequence cut at the end of a piece goes on in the next one.
void interpret(Terminal& terminal, std::string_view art);

// Whether the art uses what only terminals of today read (SGR 90-107, 38 and 48, or an OSC
// string), so that it was made for one.
bool made_for_modern(const Notes& notes);

// Reading an input in pieces, so that memory stays bounded however large it is: the SAUCE
// record first, then the pieces in order to look at how the art is encoded (look_at_piece,
// start_reading), then the pieces again, in order (read_piece). The art ends at the first SUB,
// or where the record and its comments begin. Art is read as DOS read it until a piece shows
// that it was made for a modern terminal; then the reading ends, and the pieces are handed in
// again from the first (read_again), to be read as a modern terminal reads them.
struct Reading {
  Sauce sauce;
  Terminal terminal;
  Terminal start;  // the terminal before the first piece
  std::size_t art_end = 0;
  std::size_t read = 0;
  bool ended = false;
  bool ended_by_sub = false;
  std::size_t sub_at = 0;  // where the first SUB stands, when `ended` by one
  Utf8Reader looked;       // what look_at_piece found
  bool utf8 = false;
  Utf8Reader decoder;
  bool read_again = false;
};

// `width`: the screen width the art is read with, 1..MAX_WIDTH, or 0 for the SAUCE record's
// width where it gives one, else 80.
void begin_reading(Reading& r, std::string_view tail, std::size_t input_size, int width);
void look_at_piece(Reading& r, std::string_view piece);
// After the last look: the pieces are to be handed in again, from the first.
void start_reading(Reading& r);
void read_piece(Reading& r, std::string_view piece);
// After the pieces: true when they are to be handed in again from the first, as art made for a
// modern terminal, and the reading is begun again for them.
bool read_again(Reading& r);

// After begin_reading: reads the whole input, `input`, in one piece.
void read_whole(Reading& r, std::string_view input);
// Reads a whole input, SAUCE record included, in one piece, with the screen width of
// begin_reading: the terminal that the art leaves.
Terminal read_art(std::string_view input, int width = 0);

}  // namespace zux::flat
