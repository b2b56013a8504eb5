#include "rip2png/render.h"

#include <algorithm>

#include "rip2png/font8x8.h"

namespace zux::rip2png {

enum class Outcome { DONE, BAD_ARGUMENTS, APPROXIMATED };

static int base36_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// Reads `count` MegaNums of `width` digits each from the start of args; false when args is
// too short or holds a byte that is no digit.
static bool read_meganums(std::string_view args, int count, int width, int* out) {
  if (args.size() < static_cast<std::size_t>(count * width)) return false;
  for (int i = 0; i < count; ++i) {
    out[i] = 0;
    for (int d = 0; d < width; ++d) {
      int digit = base36_digit(args[static_cast<std::size_t>(i * width + d)]);
      if (digit < 0) return false;
      out[i] = out[i] * 36 + digit;
    }
  }
  return true;
}

static bool is_colour(int value) {
  return value >= 0 && value < PALETTE_SIZE;
}

static Rect window_pixels(const TextWindow& w) {
  return Rect{w.x0 * GLYPH_SIZE, w.y0 * GLYPH_SIZE, (w.x1 + 1) * GLYPH_SIZE - 1,
              (w.y1 + 1) * GLYPH_SIZE - 1};
}

static void new_line(Renderer& r) {
  TextWindow& w = r.state.window;
  w.col = 0;
  if (w.row < w.y1 - w.y0) {
    ++w.row;
    return;
  }
  scroll_up(r.screen, window_pixels(w), GLYPH_SIZE);
}

// A character past the right edge goes to the next line when the window wraps, and is
// dropped when it does not.
static void put_text_char(Renderer& r, uint8_t c) {
  TextWindow& w = r.state.window;
  if (c == '\r') {
    w.col = 0;
    return;
  }
  if (w.col > w.x1 - w.x0) {
    if (!w.wrap) return;
    new_line(r);
  }
  draw_glyph(r.screen, (w.x0 + w.col) * GLYPH_SIZE, (w.y0 + w.row) * GLYPH_SIZE, c, 1, TEXT_FG,
             TEXT_BG);
  ++w.col;
}

// |w x0 y0 x1 y1 wrap size: the window's cells, clamped to the text screen. Only size 0, the
// 8 by 8 font, is drawn as itself; other sizes keep 8 by 8 cells.
static Outcome set_text_window(Renderer& r, std::string_view args) {
  int corners[4] = {};
  int flags[2] = {};
  if (!read_meganums(args, 4, 2, corners) || !read_meganums(args.substr(8), 2, 1, flags)) {
    return Outcome::BAD_ARGUMENTS;
  }
  TextWindow w;
  w.x0 = corners[0];
  w.y0 = corners[1];
  w.x1 = std::min(corners[2], TEXT_COLS - 1);
  w.y1 = std::min(corners[3], TEXT_ROWS - 1);
  w.wrap = flags[0] != 0;
  if (w.x0 > w.x1 || w.y0 > w.y1) return Outcome::BAD_ARGUMENTS;
  r.state.window = w;
  return flags[1] == 0 ? Outcome::DONE : Outcome::APPROXIMATED;
}

// |Y font direction size reserved: only font 0 drawn left to right; size n scales it n times.
static Outcome set_font(Renderer& r, std::string_view args) {
  int values[4] = {};
  if (!read_meganums(args, 4, 2, values)) return Outcome::BAD_ARGUMENTS;
  r.state.font_scale = std::max(values[2], 1);
  return values[0] == 0 && values[1] == 0 ? Outcome::DONE : Outcome::APPROXIMATED;
}

// |S pattern colour: pattern 0 fills with the background, black; 1 is solid. Other patterns
// are drawn solid.
static Outcome set_fill_style(Renderer& r, std::string_view args) {
  int values[2] = {};
  if (!read_meganums(args, 2, 2, values) || !is_colour(values[1])) return Outcome::BAD_ARGUMENTS;
  r.state.fill_colour = static_cast<uint8_t>(values[0] == 0 ? 0 : values[1]);
  return values[0] <= 1 ? Outcome::DONE : Outcome::APPROXIMATED;
}

static Outcome set_colour(Renderer& r, std::string_view args) {
  int colour = 0;
  if (!read_meganums(args, 1, 2, &colour) || !is_colour(colour)) return Outcome::BAD_ARGUMENTS;
  r.state.colour = static_cast<uint8_t>(colour);
  return Outcome::DONE;
}

static Outcome fill_bar(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  fill_rect(
      r.screen,
      Rect{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])},
      r.state.fill_colour);
  return Outcome::DONE;
}

// |@ x y text: the glyphs' lit pixels only, in the drawing colour.
static Outcome draw_text_at(Renderer& r, std::string_view args) {
  int at[2] = {};
  if (!read_meganums(args, 2, 2, at)) return Outcome::BAD_ARGUMENTS;
  int advance = GLYPH_SIZE * r.state.font_scale;
  std::string_view text = args.substr(4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    draw_glyph(r.screen, at[0] + static_cast<int>(i) * advance, at[1],
               static_cast<uint8_t>(text[i]), r.state.font_scale, r.state.colour, -1);
  }
  return Outcome::DONE;
}

static Outcome erase_view(Renderer& r, std::string_view) {
  fill_rect(r.screen, Rect{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, 0);
  return Outcome::DONE;
}

// The end-of-commands mark, and the reset, leave the screen alone.
static Outcome draw_nothing(Renderer&, std::string_view) {
  return Outcome::DONE;
}

// |1M num:2 x0:2 y0:2 x1:2 y1:2 clk:1 clr:1 res:5 text: the field is kept, not drawn.
static Outcome define_mouse_field(Renderer& r, std::string_view args) {
  constexpr std::size_t TEXT_AT = 2 + 4 * 2 + 1 + 1 + 5;
  int v[5] = {};
  int flags[2] = {};
  if (!read_meganums(args, 5, 2, v) || !read_meganums(args.substr(10), 2, 1, flags) ||
      args.size() < TEXT_AT) {
    return Outcome::BAD_ARGUMENTS;
  }
  MouseField field;
  field.corners = Rect{v[1], v[2], v[3], v[4]};
  field.invert = flags[0] != 0;
  field.text = std::string(args.substr(TEXT_AT));
  r.fields.push_back(field);
  return Outcome::DONE;
}

using Handler = Outcome (*)(Renderer&, std::string_view);

struct CommandEntry {
  const char* name = "";
  Handler handler = nullptr;
};

constexpr CommandEntry COMMANDS[] = {
    {"1K", draw_nothing},  {"#", draw_nothing},        {"w", set_text_window}, {"Y", set_font},
    {"S", set_fill_style}, {"c", set_colour},          {"B", fill_bar},        {"@", draw_text_at},
    {"E", erase_view},     {"1M", define_mouse_field},
};

static void run_command(Renderer& r, const Item& item) {
  ++r.report.commands;
  r.report.closed = item.name == "#";
  std::string label = "|" + item.name;
  for (const CommandEntry& entry : COMMANDS) {
    if (item.name != entry.name) continue;
    Outcome outcome = entry.handler(r, item.body);
    if (outcome == Outcome::BAD_ARGUMENTS) ++r.report.bad_arguments[label];
    if (outcome == Outcome::APPROXIMATED) ++r.report.approximated[label];
    return;
  }
  ++r.report.unknown[label];
}

// Colours that are neither black nor the defaults, and differ from each other, so that a
// file using one where it meant the other shows it.
constexpr uint8_t HOSTILE_COLOUR = 13;
constexpr uint8_t HOSTILE_FILL_COLOUR = 9;
constexpr int HOSTILE_FONT_SCALE = 2;
constexpr int HOSTILE_STRIPE_WIDTH = 4;
// A small window in the middle of the screen, with the cursor inside it.
constexpr TextWindow HOSTILE_WINDOW = {30, 15, 49, 24, false, 3, 2};

static_assert(HOSTILE_COLOUR != DrawState{}.colour && HOSTILE_COLOUR != 0);
static_assert(HOSTILE_FILL_COLOUR != DrawState{}.fill_colour && HOSTILE_FILL_COLOUR != 0);

static Screen striped_screen() {
  Screen screen;
  std::size_t at = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      screen.pixels[at++] =
          static_cast<uint8_t>(1 + (x + y) / HOSTILE_STRIPE_WIDTH % (PALETTE_SIZE - 1));
    }
  }
  return screen;
}

Renderer start_renderer(Start start) {
  Renderer r;
  if (start == Start::CLEAN) return r;
  static const Screen STRIPES = striped_screen();  // made once: checks draw many files
  r.screen = STRIPES;
  r.state.colour = HOSTILE_COLOUR;
  r.state.fill_colour = HOSTILE_FILL_COLOUR;
  r.state.font_scale = HOSTILE_FONT_SCALE;
  r.state.window = HOSTILE_WINDOW;
  return r;
}

static void render_items(Renderer& renderer, const std::vector<Item>& items) {
  for (const Item& item : items) {
    if (item.kind == ItemKind::COMMAND) run_command(renderer, item);
    if (item.kind == ItemKind::LINE_END) new_line(renderer);
    if (item.kind == ItemKind::TEXT) {
      for (char c : item.body) put_text_char(renderer, static_cast<uint8_t>(c));
    }
  }
}

void render_rip(Renderer& renderer, std::string_view bytes) {
  render_items(renderer, parse_rip(bytes));
}

static std::string list_counts(const char* heading, const std::map<std::string, int>& counts) {
  int total = 0;
  std::string names;
  for (const auto& [name, count] : counts) {
    total += count;
    names += (names.empty() ? "" : ", ") + name + " x" + std::to_string(count);
  }
  if (total == 0) return "";
  return "; " + std::to_string(total) + " " + heading + " (" + names + ")";
}

// The name of the control key that "^c" sends, `c` its letter.
static std::string control_key_name(char c) {
  switch (c) {
    case '[': return "Esc";
    case 'M': return "Enter";
    case 'I': return "Tab";
    case 'H': return "Backspace";
    default: return std::string("Ctrl-") + c;
  }
}

std::string field_sends(std::string_view text) {
  std::vector<std::string> parts;
  std::string typed;
  auto end_typed = [&] {
    if (!typed.empty()) parts.push_back(typed == " " ? "Space" : "\"" + typed + "\"");
    typed.clear();
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '^' && k + 1 < text.size()) {
      end_typed();
      parts.push_back(control_key_name(text[++k]));
    } else {
      typed += text[k];
    }
  }
  end_typed();
  std::string words;
  for (const std::string& part : parts) words += (words.empty() ? "" : " then ") + part;
  return words.empty() ? "nothing" : words;
}

std::string list_fields(const std::vector<MouseField>& fields) {
  std::string lines;
  for (const MouseField& f : fields) {
    const Rect& c = f.corners;
    lines += std::to_string(c.x0) + "," + std::to_string(c.y0) + "-" + std::to_string(c.x1) + "," +
             std::to_string(c.y1) + " " + f.text + "\tsends " + field_sends(f.text) + "\n";
  }
  return lines;
}

void outline_fields(Screen& screen, const std::vector<MouseField>& fields, uint8_t colour) {
  for (const MouseField& f : fields) {
    Rect c = f.corners;
    fill_rect(screen, Rect{c.x0, c.y0, c.x1, c.y0}, colour);
    fill_rect(screen, Rect{c.x0, c.y1, c.x1, c.y1}, colour);
    fill_rect(screen, Rect{c.x0, c.y0, c.x0, c.y1}, colour);
    fill_rect(screen, Rect{c.x1, c.y0, c.x1, c.y1}, colour);
  }
}

std::string summarize(const RenderReport& report) {
  return std::to_string(report.commands) + " commands" +
         list_counts("unknown, skipped", report.unknown) +
         list_counts("with bad arguments, skipped", report.bad_arguments) +
         list_counts("drawn approximately", report.approximated);
}

}  // namespace zux::rip2png
