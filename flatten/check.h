// Checks of flattened art that need no outside renderer, for the tests, the fuzzer and the
// measurements (bench/flat_match/).
#pragma once

#include <string>
#include <string_view>

#include "flatten/flatten.h"
#include "rip2png/screen.h"

namespace zux::flat {

// Returns rip2png's drawing, from its clean start, of zux's RIP file for the flattened art
// `flat`; `status` receives zux's exit status.
rip2png::Screen zux_drawing(std::string_view flat, int& status);

// Empty when the art keeps to the subset zux draws exactly: it starts with CLEAN_START; its only
// sequences are ESC[row;colH inside the window, followed by the run's text, and ESC[1;f;bm,
// with blink set (5) or ended by a reset (0) in front where it changes, or ESC[0;22;f;bm, or with
// blink ESC[0;5;f;bm, with f of 30-37 and b of 40-47; its text holds no LF, CR, NUL, ESC, TAB or
// BS, and stays within column 80. A SUB ends the art; what follows it is the SAUCE record.
// Otherwise the first thing found outside the subset.
std::string subset_fault(std::string_view flat);

// Empty when zux converts the flattened art with status 0 and rip2png draws the RIP file the
// same from its hostile start as from its clean one, on every pixel of the screen: the art
// relies on nothing that the terminal showed or drew in before it. Otherwise the first
// difference.
std::string start_fault(std::string_view flat);

// The same for the page's RIP file as ansiflat --rip writes it (rip_file), with the cells drawn
// after zux's drawing.
std::string page_start_fault(const FlatPage& page);

// Empty when zux converts the page's flattened art with status 0, rip2png's drawing of the
// page's RIP file (rip_file, with its cells drawn after) equals draw_window (picture.h) of the
// page's window on every pixel of the screen, and it draws the same from the hostile start;
// otherwise the first difference.
std::string drawing_fault(const FlatPage& page);

}  // namespace zux::flat
