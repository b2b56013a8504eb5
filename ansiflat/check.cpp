/*
 * Looks for faults in flattened art in two ways and gives the first one found as text, or an empty
 * string for none. subset_fault reads the bytes themselves and accepts a narrow grammar: a fixed
 * start, then positions with their text, and SGRs. start_fault and drawing_fault convert the bytes
 * with zux, draw the RIP result and compare screens pixel by pixel. The grammar's readers share
 * one index, at, which each moves past what it has accepted.
 */
#include "ansiflat/check.h"

#include <string>
#include <vector>

#include "ansiflat/picture.h"
#include "ansiflat/stages.h"
#include "driver/driver.h"
#include "rip2png/font8x8.h"
#include "rip2png/render.h"

namespace zux::flat {

namespace {

// Takes at most four digits, so value stays within 9999 and cannot overflow. A fifth digit is left
// for the caller, which takes it for the final byte: 12345H reads as 1234 with the final byte 5,
// and sequence_fault turns that down.
bool read_int(std::string_view s, std::size_t& at, int& value) {
  std::size_t start = at;
  value = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - start < 4) {
    value = value * 10 + (s[at++] - '0');
  }
  return at > start;
}

// SUB is absent because subset_fault has already cut the art at the first one.
bool is_forbidden_in_text(char c) {
  return c == '\n' || c == '\r' || c == '\0' || c == ESC || c == '\t' || c == '\b';
}

// The text after ESC[row;colH, up to the next ESC.
std::string text_fault(std::string_view flat, std::size_t& at, int col) {
  std::size_t start = at;
  while (at < flat.size() && flat[at] != ESC) {
    if (is_forbidden_in_text(flat[at])) return "byte " + std::to_string(+flat[at]) + " in text";
    ++at;
  }
  if (at == start) return "a run without text";
  // A run may fill column 80 but not pass it: from column 80, one byte gives 79 + 1 = 80 and is
  // accepted, two give 81 and are not.
  if (col - 1 + static_cast<int>(at - start) > SCREEN_COLS) return "a run past column 80";
  return "";
}

// The numbers of a sequence, split at ';', up to its final byte; false where it has another
// form.
bool read_numbers(std::string_view flat, std::size_t& at, std::vector<int>& numbers, char& final) {
  constexpr std::size_t MOST_NUMBERS = 4;
  for (int value = 0; numbers.size() < MOST_NUMBERS && read_int(flat, at, value);) {
    numbers.push_back(value);
    if (at >= flat.size()) return false;
    if (flat[at] != ';') break;
    ++at;
  }
  // A ';' as the last byte ends the loop with nothing after it, so the end is tested again before
  // the final byte is read.
  if (at >= flat.size() || numbers.empty()) return false;
  final = flat[at++];
  return true;
}

// The writer's two forms of SGR: bold (1) or normal (0;22), a foreground and a background.
bool is_subset_sgr(const std::vector<int>& n) {
  bool bold = n.size() == 3 && n[0] == 1;
  bool normal = n.size() == 4 && n[0] == 0 && n[1] == 22;
  if (!bold && !normal) return false;
  // Both forms end in the two colours, so counting from the back serves both: 0;22;33;44 and
  // 1;33;44 each give 33 and 44.
  int fg = n[n.size() - 2];
  int bg = n.back();
  return fg >= 30 && fg <= 37 && bg >= 40 && bg <= 47;
}

// Expects at just behind an ESC. Without a fault it leaves at on the next ESC or at the end of the
// art, which the loop of subset_fault relies on.
std::string sequence_fault(std::string_view flat, std::size_t& at) {
  std::size_t here = at;
  if (at >= flat.size() || flat[at++] != '[') return "ESC without [";
  std::vector<int> numbers;
  char final = 0;
  if (!read_numbers(flat, at, numbers, final) || (final != 'H' && final != 'm') ||
      (final == 'H' && numbers.size() != 2)) {
    return "a sequence of another form at byte " + std::to_string(here);
  }
  if (final == 'H') {
    if (numbers[0] < 1 || numbers[0] > WINDOW_ROWS || numbers[1] < 1 || numbers[1] > SCREEN_COLS) {
      return "a position outside the window at byte " + std::to_string(here);
    }
    return text_fault(flat, at, numbers[1]);
  }
  if (!is_subset_sgr(numbers)) return "an SGR outside the subset at byte " + std::to_string(here);
  // Text may follow a position only, so text_fault knows the starting column of each run it
  // measures.
  if (at < flat.size() && flat[at] != ESC) return "text after an SGR at byte " + std::to_string(at);
  return "";
}

std::string status_fault(int status) {
  return "zux ended with status " + std::to_string(status);
}

// Each call starts its own renderer, so nothing one drawing leaves behind reaches the next.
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

// A RIP file that sets all it relies on gives the same picture from either start; a differing
// pixel depends on what the renderer held before.
std::string hostile_difference(std::string_view rip, const rip2png::Screen& clean) {
  return first_difference(clean, rip_drawing(rip, rip2png::Start::HOSTILE),
                          "from a clean start zux's RIP file draws colour", "from a hostile start");
}

}  // namespace

// The screen is drawn even when the conversion failed, so the caller has to look at status before
// trusting the picture.
rip2png::Screen zux_drawing(std::string_view flat, int& status) {
  zux::RunResult converted = zux::convert_memory(flat);
  status = converted.status;
  return rip_drawing(converted.rip, rip2png::Start::CLEAN);
}

std::string subset_fault(std::string_view flat) {
  if (!flat.starts_with(CLEAN_START)) return "the art does not start with the erase";
  // Without a SUB, find gives npos and substr keeps the whole art.
  flat = flat.substr(0, flat.find(SUB));
  std::size_t at = CLEAN_START.size();
  while (at < flat.size()) {
    ++at;  // the ESC
    std::string fault = sequence_fault(flat, at);
    if (!fault.empty()) return fault;
  }
  return "";
}

// Compares the conversion with itself only, from two starts; whether the picture is the right one
// is left to drawing_fault.
std::string start_fault(std::string_view flat) {
  zux::RunResult converted = zux::convert_memory(flat);
  if (converted.status != 0) return status_fault(converted.status);
  return hostile_difference(converted.rip, rip_drawing(converted.rip, rip2png::Start::CLEAN));
}

std::string drawing_fault(const FlatPage& page) {
  zux::RunResult converted = zux::convert_memory(page.bytes);
  if (converted.status != 0) return status_fault(converted.status);
  // Drawn once and used twice: against the window first, then, if they agree, against the hostile
  // start.
  rip2png::Screen clean = rip_drawing(converted.rip, rip2png::Start::CLEAN);
  std::string fault = first_difference(draw_window(page.window), clean, "the window has colour",
                                       "zux's RIP file draws");
  return fault.empty() ? hostile_difference(converted.rip, clean) : fault;
}

}  // namespace zux::flat
