// Draws parsed RIP commands and plain text on the screen, and tallies what it could not draw.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "rip2png/bgi.h"
#include "rip2png/font8x8.h"
#include "rip2png/rip_parse.h"
#include "rip2png/screen.h"
#include "rip2png/stroke_font.h"

namespace zux::rip2png {

// The text screen of the 8 by 8 font: 80 columns, 43 rows.
constexpr int TEXT_COLS = SCREEN_WIDTH / GLYPH_SIZE;
constexpr int TEXT_ROWS = SCREEN_HEIGHT / GLYPH_SIZE;

// Plain text is drawn like a terminal's: light grey on black, whole cells.
constexpr uint8_t TEXT_FG = 7;
constexpr uint8_t TEXT_BG = 0;

// In text cells of the window's text size (text_cells.h), corners inclusive; the cursor counts
// from the window's top-left cell.
struct TextWindow {
  int x0 = 0;
  int y0 = 0;
  int x1 = TEXT_COLS - 1;
  int y1 = TEXT_ROWS - 1;
  bool wrap = true;
  int col = 0;
  int row = 0;
  int size = 0;  // the text size of |w, 0 to 4: size 0 is the 8 by 8 font in 8 by 8 cells
};

// What the ANSI of plain text set last: the colours text is drawn in, as palette slots (so
// that |Q and |a change them), and the looks that change how later ESC[...m set them.
struct TextAttribute {
  uint8_t fg = TEXT_FG;  // bright when bold, except under reverse
  uint8_t bg = TEXT_BG;
  bool bold = false;
  bool reverse = false;    // foreground and background swapped
  bool concealed = false;  // glyphs drawn in the background colour
};

// How far an escape sequence in plain text has been read.
enum class EscapeStage { NONE, ESCAPE, CHARSET, CSI, STRING, STRING_ESCAPE };

// The CSI parameters kept: a sequence of more only has them read and dropped.
constexpr int MOST_ESCAPE_PARAMETERS = 64;

// The escape sequence being read, kept from one run of plain text to the next.
struct EscapeReader {
  EscapeStage stage = EscapeStage::NONE;
  std::array<int, MOST_ESCAPE_PARAMETERS> parameters = {};
  int count = 0;         // parameters begun, the one being read included
  bool ignored = false;  // a "?", "=", ">" or "<" or an intermediate byte: it draws nothing
};

// The ANSI state of plain text: its attribute, the escape being read, and the cursor that
// ESC[s and ESC 7 save, in the window's cells.
struct AnsiText {
  TextAttribute attribute;
  EscapeReader escape;
  int saved_col = 0;
  int saved_row = 0;
};

// What the RIP commands set and later ones draw with. The pen's position is the current
// position, relative to the viewport like every drawing coordinate.
struct DrawState {
  Pen pen;
  Point position;
  int font = 0;  // 0 is the 8 by 8 font; the stroke fonts are drawn with it, scaled
  bool vertical = false;
  int font_scale = 1;
  TextWindow window;
};

// How |1U draws a button, as the last |1B set it; the colours are palette slots.
struct ButtonStyle {
  int width = 0;  // a fixed size when both are above 0; else each button gives its corners
  int height = 0;
  int orient = 2;  // where the label goes: 0 above, 1 left, 2 centre, 3 right, 4 below
  int flags = 0;
  int bevel = 0;
  uint8_t label = 15;
  uint8_t shadow = 0;
  uint8_t bright = 15;
  uint8_t dark = 8;
  uint8_t surface = 7;
  uint8_t underline = 14;
  uint8_t corner = 7;
};

// The region of |1T that the lines of |1t fill, one under the other, until |1E.
struct TextBlock {
  Rect region;
  int next_top = 0;  // where the next line's top goes
};

// The image |1C copies and |1P puts back: palette indices, rows top to bottom.
struct Clipboard {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Command names ("|c", "|1K") with how often each was met.
struct RenderReport {
  int commands = 0;
  std::map<std::string, int> unknown;
  std::map<std::string, int> bad_arguments;
  std::map<std::string, int> approximated;
  std::map<std::string, int> missing_icons;   // icon files not given, by name
  std::map<std::string, int> missing_scenes;  // scene files (|1R) not given, by name
  bool closed = false;  // the last command met was |#, the end of the RIP commands
};

// A mouse field (|1M): its pixel corners, inclusive, as the file gives them, and the host
// command a click sends, escapes resolved.
struct MouseField {
  Rect corners;
  bool invert = false;  // shown inverted while pressed
  std::string text;
};

struct Renderer {
  Screen screen;
  DrawState state;
  RenderReport report;
  std::vector<MouseField> fields;  // in the order the file defines them
  Clipboard clipboard;
  AnsiText ansi;
  ButtonStyle button;
  TextBlock block;
  std::array<StrokeFace, STROKE_FONTS> faces;  // the stroke fonts read with --fonts, if any
  // The files of the terminal's icon folder, icons and scenes, by name in capitals (--icons).
  std::map<std::string, std::string> icon_folder;
  int scenes_played = 0;  // by |1R, which a file may ask of itself
};

// What a click on a field whose text is `text` sends, in words: the keys typed in quotes, and
// the control keys that "^c" sends by name: "\"M\"", "Esc", "\"play\" then Enter", "Ctrl-X",
// "Space".
std::string field_sends(std::string_view text);

// One line a field: "x0,y0-x1,y1 TEXT", a tab, and "sends " with what it sends in words.
std::string list_fields(const std::vector<MouseField>& fields);

// Draws the outline of every field, in `colour`, so that the picture shows where clicks go.
void outline_fields(Screen& screen, const std::vector<MouseField>& fields, uint8_t colour);

// The state a file is drawn from. CLEAN is a terminal that has drawn nothing yet: a black
// screen, the RIP default colours, the 8 by 8 font, and the whole screen as the text window in
// the 80 by 25 cells of 8 by 14 pixels (text size 2) that a RIP terminal's first screen has,
// until |* or |w sets another.
// HOSTILE is one that other files drew on before: the screen in diagonal stripes of the 15
// colours other than black, and none of the drawing state at its default. A file that draws
// the same from both starts sets everything it relies on.
enum class Start { CLEAN, HOSTILE };

Renderer start_renderer(Start start);

// The name under which a file of the icon folder is kept and looked up: in capitals, and with
// `extension` (".ICN") added when it has none, as a RIP terminal finds its files.
std::string icon_folder_name(std::string_view name, std::string_view extension);

// Parses and draws a whole RIP file.
void render_rip(Renderer& renderer, std::string_view bytes);

// A name from the file as a message shows it: the escape as <Esc> and other bytes that are not
// printable ASCII (a line break, say) by their code, <0D>, so that the message stays on its
// line and no byte of the file reaches the terminal as it is.
std::string printable(std::string_view name);

// One line for people: the commands met, and those skipped or drawn with a stand-in.
std::string summarize(const RenderReport& report);

}  // namespace zux::rip2png
