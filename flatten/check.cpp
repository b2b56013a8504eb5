#include "flatten/check.h"

#include <string>
#include <vector>

#include "art/art.h"
#include "driver/driver.h"
#include "flatten/picture.h"
#include "flatten/rip_file.h"
#include "rip2png/font8x8.h"
#include "rip2png/render.h"

namespace zux::flat {

namespace {

bool read_int(std::string_view s, std::size_t& at, int& value) {
  std::size_t start = at;
  value = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - start < 4) {
    value = value * 10 + (s[at++] - '0');
  }
  return at > start;
}

bool is_forbidden_in_text(char c) {
  return c == '\n' || c == '\r' || c == '\0' || c == SUB || c == ESC || c == '\t' || c == '\b';
}

// The flattened art without the SAUCE record that sauce_for appends to it, and the SUB before
// the record, so that a SUB anywhere else is still a fault.
std::string_view without_sauce(std::string_view flat) {
  Sauce sauce = read_sauce(flat, flat.size());
  if (!sauce.present) return flat;
  flat = flat.substr(0, sauce.art_end);
  if (flat.ends_with(SUB)) flat.remove_suffix(1);
  return flat;
}

// The text after ESC[row;colH, up to the next ESC.
std::string text_fault(std::string_view flat, std::size_t& at, int col) {
  std::size_t start = at;
  while (at < flat.size() && flat[at] != ESC) {
    if (is_forbidden_in_text(flat[at])) return "byte " + std::to_string(+flat[at]) + " in text";
    ++at;
  }
  if (at == start) return "a run without text";
  if (col - 1 + static_cast<int>(at - start) > SCREEN_COLS) return "a run past column 80";
  return "";
}

constexpr int MOST_VALUES = 4;

// The numbers of a sequence, read up to its final byte, and the index of its last number;
// false when it has another form.
bool read_values(std::string_view flat, std::size_t& at, int (&values)[MOST_VALUES], int& last) {
  for (last = 0; last < MOST_VALUES; ++last) {
    if (!read_int(flat, at, values[last]) || at >= flat.size()) return false;
    if (flat[at] != ';') break;
    ++at;
  }
  return last < MOST_VALUES && (flat[at] == 'H' || flat[at] == 'm');
}

// The writer's forms: ESC[1;f;bm, with blink set (5) or ended by a reset (0) in front where it
// changes, and ESC[0;22;f;bm or, with blink, ESC[0;5;f;bm.
std::string colour_fault(const int (&values)[MOST_VALUES], int last) {
  bool bold = last == 2 && values[0] == 1;
  bool bold_switched = last == 3 && (values[0] == 5 || values[0] == 0) && values[1] == 1;
  bool normal = last == 3 && values[0] == 0 && (values[1] == 22 || values[1] == 5);
  if (last != 2 && last != 3) return "an SGR of another form";
  int fg = values[last - 1], bg = values[last];
  if ((!bold && !bold_switched && !normal) || fg < 30 || fg > 37 || bg < 40 || bg > 47) {
    return "an SGR outside the subset";
  }
  return "";
}

std::string sequence_fault(std::string_view flat, std::size_t& at) {
  std::size_t here = at;
  int values[MOST_VALUES] = {};
  int last = 0;
  if (at >= flat.size() || flat[at++] != '[') return "ESC without [";
  if (!read_values(flat, at, values, last)) {
    return "a sequence of another form at byte " + std::to_string(here);
  }
  if (flat[at++] == 'H') {
    if (last != 1) return "a sequence of another form at byte " + std::to_string(here);
    if (values[0] < 1 || values[0] > WINDOW_ROWS || values[1] < 1 || values[1] > SCREEN_COLS) {
      return "a position outside the window at byte " + std::to_string(here);
    }
    return text_fault(flat, at, values[1]);
  }
  std::string fault = colour_fault(values, last);
  if (!fault.empty()) return fault + " at byte " + std::to_string(here);
  if (at < flat.size() && flat[at] != ESC) return "text after an SGR at byte " + std::to_string(at);
  return "";
}

std::string status_fault(int status) {
  return "zux ended with status " + std::to_string(status);
}

rip2png::Screen rip_drawing(std::string_view rip, rip2png::Start start) {
  rip2png::Renderer renderer = rip2png::start_renderer(start);
  rip2png::render_rip(renderer, rip);
  return renderer.screen;
}

// Empty when the two screens are equal; otherwise their first differing pixel, each side's
// colour after what it is.
std::string first_difference(const rip2png::Screen& a, const rip2png::Screen& b,
                             const std::string& a_is, const std::string& b_is) {
  if (a.pixels == b.pixels) return "";
  for (int y = 0; y < rip2png::SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < rip2png::SCREEN_WIDTH; ++x) {
      int in_a = rip2png::pixel_at(a, x, y);
      int in_b = rip2png::pixel_at(b, x, y);
      if (in_a != in_b) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of cell row " +
               std::to_string(y / rip2png::GLYPH_SIZE + 1) + ", column " +
               std::to_string(x / rip2png::GLYPH_SIZE + 1) + ": " + a_is + " " +
               std::to_string(in_a) + ", " + b_is + " " + std::to_string(in_b);
      }
    }
  }
  return "";
}

std::string hostile_difference(std::string_view rip, const rip2png::Screen& clean) {
  return first_difference(clean, rip_drawing(rip, rip2png::Start::HOSTILE),
                          "from a clean start zux's RIP file draws colour", "from a hostile start");
}

// A fault of a converted page: a status other than 0, or a drawing that differs from a hostile
// start.
std::string converted_fault(const zux::RunResult& converted) {
  if (converted.status != 0) return status_fault(converted.status);
  return hostile_difference(converted.rip, rip_drawing(converted.rip, rip2png::Start::CLEAN));
}

}  // namespace

rip2png::Screen zux_drawing(std::string_view flat, int& status) {
  zux::RunResult converted = zux::convert_memory(flat);
  status = converted.status;
  return rip_drawing(converted.rip, rip2png::Start::CLEAN);
}

std::string subset_fault(std::string_view flat) {
  if (!flat.starts_with(CLEAN_START)) return "the art does not start with the erase";
  flat = without_sauce(flat);
  std::size_t at = CLEAN_START.size();
  while (at < flat.size()) {
    ++at;  // the ESC
    std::string fault = sequence_fault(flat, at);
    if (!fault.empty()) return fault;
  }
  return "";
}

std::string start_fault(std::string_view flat) {
  return converted_fault(zux::convert_memory(flat));
}

std::string page_start_fault(const FlatPage& page) {
  return converted_fault(rip_file(page));
}

std::string drawing_fault(const FlatPage& page) {
  zux::RunResult converted = rip_file(page);
  if (converted.status != 0) return status_fault(converted.status);
  rip2png::Screen clean = rip_drawing(converted.rip, rip2png::Start::CLEAN);
  std::string fault = first_difference(draw_window(page.window), clean, "the window has colour",
                                       "zux's RIP file draws");
  return fault.empty() ? hostile_difference(converted.rip, clean) : fault;
}

}  // namespace zux::flat
