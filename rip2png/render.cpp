#include "rip2png/render.h"

#include <algorithm>

#include "rip2png/commands.h"
#include "rip2png/font8x8.h"

namespace zux::rip2png {

struct CommandEntry {
  const char* name = "";
  Handler handler = nullptr;
};

// Every command rip2png knows, by its name after the "|" as label_of shows it. The query
// |1<Esc>, the text variables, the writing of icons to disk, the file query |1F and the file
// transfer |9<Esc> draw nothing.
constexpr CommandEntry COMMANDS[] = {
    {"c", set_colour},
    {"Q", set_palette},
    {"a", set_one_palette},
    {"W", set_write_mode},
    {"=", set_line_style},
    {"S", set_fill_style},
    {"s", set_fill_pattern},
    {"v", set_viewport},
    {"m", move_to},
    {"*", reset_windows},
    {"E", erase_view},
    {"X", draw_pixel},
    {"L", draw_line_command},
    {"R", draw_rectangle_command},
    {"B", draw_bar},
    {"P", draw_polygon},
    {"p", draw_filled_polygon},
    {"l", draw_polyline},
    {"Z", draw_bezier},
    {"F", draw_flood_fill},
    {"C", draw_circle},
    {"O", draw_oval},
    {"V", draw_oval},
    {"o", draw_filled_oval},
    {"A", draw_circle_arc},
    {"I", draw_pie},
    {"i", draw_oval_pie},
    {"Y", set_font},
    {"T", draw_text},
    {"@", draw_text_at},
    {"w", set_text_window},
    {"e", erase_text_window},
    {"g", go_to_cell},
    {"H", home_cursor},
    {">", erase_to_line_end},
    {"1M", define_mouse_field},
    {"1K", kill_mouse_fields},
    {"1C", copy_to_clipboard},
    {"1P", paste_clipboard},
    {"1G", copy_screen_rows},
    {"1R", read_scene},
    {"1T", begin_text_block},
    {"1t", draw_block_line},
    {"1E", end_text_block},
    {"1I", draw_icon},
    {"1B", set_button_style},
    {"1U", draw_button},
    {"#", draw_nothing},
    {"1<Esc>", draw_nothing},
    {"1D", draw_nothing},
    {"1W", draw_nothing},
    {"1F", draw_nothing},
    {"9<Esc>", draw_nothing},
};

std::string printable(std::string_view name) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string shown;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else if (byte == 0x1B) {
      shown += "<Esc>";
    } else {
      shown += {'<', HEX[byte >> 4], HEX[byte & 0x0F], '>'};
    }
  }
  return shown;
}

// The command's name as a message shows it, after its "|".
static std::string label_of(const std::string& name) {
  return "|" + printable(name);
}

static void run_command(Renderer& r, const Item& item) {
  ++r.report.commands;
  r.report.closed = item.name == "#";
  std::string label = label_of(item.name);
  for (const CommandEntry& entry : COMMANDS) {
    if (label.compare(1, std::string::npos, entry.name) != 0) continue;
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
// A small window in the middle of the screen, in cells of 7 by 14 pixels (text size 3), with
// the cursor inside it.
constexpr TextWindow HOSTILE_WINDOW = {30, 15, 49, 24, false, 3, 2, 3};

// Plain text in light cyan on blue, neither of them the colours text starts in.
constexpr TextAttribute HOSTILE_TEXT = {.fg = 11, .bg = 1};

static_assert(HOSTILE_COLOUR != Pen{}.colour && HOSTILE_COLOUR != 0);
static_assert(HOSTILE_FILL_COLOUR != Pen{}.fill_colour && HOSTILE_FILL_COLOUR != 0);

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

// A RIP terminal starts with its text in 25 rows of the 8 by 14 font, across the whole screen.
constexpr TextWindow FIRST_WINDOW = {0, 0, 79, 24, true, 0, 0, 2};

Renderer start_renderer(Start start) {
  Renderer r;
  r.state.window = FIRST_WINDOW;
  if (start == Start::CLEAN) return r;
  static const Screen STRIPES = striped_screen();  // made once: checks draw many files
  r.screen = STRIPES;
  r.state.pen.colour = HOSTILE_COLOUR;
  r.state.pen.fill_colour = HOSTILE_FILL_COLOUR;
  r.state.font_scale = HOSTILE_FONT_SCALE;
  r.state.window = HOSTILE_WINDOW;
  r.ansi.attribute = HOSTILE_TEXT;
  return r;
}

static void render_items(Renderer& renderer, const std::vector<Item>& items) {
  for (const Item& item : items) {
    if (item.kind == ItemKind::COMMAND) run_command(renderer, item);
    if (item.kind == ItemKind::LINE_END) end_text_line(renderer);
    if (item.kind == ItemKind::TEXT) {
      for (char c : item.body) write_text_byte(renderer, static_cast<uint8_t>(c));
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
         list_counts("drawn approximately", report.approximated) +
         list_counts("icons not found, each drawn as a dotted box (give their folder with --icons)",
                     report.missing_icons) +
         list_counts("scenes not found, not played (give their folder with --icons)",
                     report.missing_scenes);
}

}  // namespace zux::rip2png
