// The handlers of the RIP commands that rip2png draws, one a command, each taking the
// command's arguments; render.cpp's table names the command of each.
#pragma once

#include <string_view>

#include "rip2png/render.h"

namespace zux::rip2png {

enum class Outcome { DONE, BAD_ARGUMENTS, APPROXIMATED };

using Handler = Outcome (*)(Renderer&, std::string_view);

// The drawing state: state_commands.cpp.
Outcome set_colour(Renderer& r, std::string_view args);        // |c
Outcome set_palette(Renderer& r, std::string_view args);       // |Q
Outcome set_one_palette(Renderer& r, std::string_view args);   // |a
Outcome set_write_mode(Renderer& r, std::string_view args);    // |W
Outcome set_line_style(Renderer& r, std::string_view args);    // |=
Outcome set_fill_style(Renderer& r, std::string_view args);    // |S
Outcome set_fill_pattern(Renderer& r, std::string_view args);  // |s
Outcome set_viewport(Renderer& r, std::string_view args);      // |v
Outcome move_to(Renderer& r, std::string_view args);           // |m
Outcome reset_windows(Renderer& r, std::string_view args);     // |*
Outcome erase_view(Renderer& r, std::string_view args);        // |E

// Lines and outlines: draw_commands.cpp.
Outcome draw_pixel(Renderer& r, std::string_view args);              // |X
Outcome draw_line_command(Renderer& r, std::string_view args);       // |L
Outcome draw_rectangle_command(Renderer& r, std::string_view args);  // |R
Outcome draw_bar(Renderer& r, std::string_view args);                // |B
Outcome draw_polygon(Renderer& r, std::string_view args);            // |P
Outcome draw_filled_polygon(Renderer& r, std::string_view args);     // |p
Outcome draw_polyline(Renderer& r, std::string_view args);           // |l
Outcome draw_bezier(Renderer& r, std::string_view args);             // |Z
Outcome draw_flood_fill(Renderer& r, std::string_view args);         // |F

// Circles, ellipses and their parts: curve_commands.cpp.
Outcome draw_circle(Renderer& r, std::string_view args);       // |C
Outcome draw_oval(Renderer& r, std::string_view args);         // |O and |V
Outcome draw_filled_oval(Renderer& r, std::string_view args);  // |o
Outcome draw_circle_arc(Renderer& r, std::string_view args);   // |A
Outcome draw_pie(Renderer& r, std::string_view args);          // |I
Outcome draw_oval_pie(Renderer& r, std::string_view args);     // |i

// Text: text_commands.cpp.
Outcome set_font(Renderer& r, std::string_view args);           // |Y
Outcome draw_text(Renderer& r, std::string_view args);          // |T
Outcome draw_text_at(Renderer& r, std::string_view args);       // |@
Outcome set_text_window(Renderer& r, std::string_view args);    // |w
Outcome erase_text_window(Renderer& r, std::string_view args);  // |e
Outcome go_to_cell(Renderer& r, std::string_view args);         // |g
Outcome home_cursor(Renderer& r, std::string_view args);        // |H
Outcome erase_to_line_end(Renderer& r, std::string_view args);  // |>

// Text of a button's label, left to right in the current font, as text_commands.cpp draws
// it: its width and height in pixels, and the text drawn in `colour` with its top-left at
// `at`, leaving the drawing state as it was.
int text_width(const Renderer& r, std::string_view text);
int text_height(const Renderer& r);
void draw_label(Renderer& r, Point at, std::string_view text, uint8_t colour);

// Text blocks: text_block.cpp.
Outcome begin_text_block(Renderer& r, std::string_view args);  // |1T
Outcome draw_block_line(Renderer& r, std::string_view args);   // |1t
Outcome end_text_block(Renderer& r, std::string_view args);    // |1E

// Buttons: button_commands.cpp.
Outcome set_button_style(Renderer& r, std::string_view args);  // |1B
Outcome draw_button(Renderer& r, std::string_view args);       // |1U

// Level 1: level1_commands.cpp.
Outcome define_mouse_field(Renderer& r, std::string_view args);  // |1M
Outcome kill_mouse_fields(Renderer& r, std::string_view args);   // |1K
Outcome copy_to_clipboard(Renderer& r, std::string_view args);   // |1C
Outcome paste_clipboard(Renderer& r, std::string_view args);     // |1P
Outcome copy_screen_rows(Renderer& r, std::string_view args);    // |1G

// Scenes of the terminal's icon folder: scene_commands.cpp.
Outcome read_scene(Renderer& r, std::string_view args);  // |1R

// Puts the image with its top-left corner at `at`, in the way of |1P's `mode`.
void paste_image(Renderer& r, const Clipboard& image, Point at, int mode);

// Icons: icon_commands.cpp.
Outcome draw_icon(Renderer& r, std::string_view args);  // |1I

// Puts the icon file `name` (".ICN" added when it has no extension) at `at`; returns its
// corners, or, when the file was not given or cannot be read, draws a dotted box with its
// name there, counts it as missing and returns the box.
Rect put_icon(Renderer& r, std::string_view name, Point at, int mode, bool to_clipboard);

// Commands that draw nothing on the screen (the end mark, queries, variables).
Outcome draw_nothing(Renderer& r, std::string_view args);

// Plain text in the text window, in the attribute's colours, and the cursor moves and
// erases of its ANSI (text_window.cpp). Columns and rows count from the window's top-left
// cell; moves keep the cursor inside the window.
void put_text_char(Renderer& r, uint8_t c);
void new_line(Renderer& r);
void reverse_line_feed(Renderer& r);  // a row up, the window scrolled down at its top
void move_text_cursor(Renderer& r, int col, int row);
void erase_text_cells(Renderer& r, int col0, int row0, int col1, int row1);
int text_window_cols(const TextWindow& w);
int text_window_rows(const TextWindow& w);

// Plain text read through its ANSI (text_ansi.cpp): each byte of a TEXT item, then the end
// of its line.
void write_text_byte(Renderer& r, uint8_t c);
void end_text_line(Renderer& r);

}  // namespace zux::rip2png
