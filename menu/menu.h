// Menu hotkeys: the items of a menu screen that a caller picks by typing a key, found on the
// cells of a window, so that the RIP file can give each one a mouse field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flatten/flatten.h"

namespace zux::flat {

// One item of a menu: the keys a caller types (the byte of a named key such as Esc, a
// command word with its carriage return), and the cells it covers on one row, from its key
// mark through its label, counted from 0 and inclusive. `name` is the key as drawn where it
// is a named key ("Esc", "Up"); `key` is "" for one that a click cannot send.
struct MenuItem {
  std::string key;
  int row = 0;
  int first_col = 0;
  int last_col = 0;
  std::string name = {};

  bool operator==(const MenuItem&) const = default;
};

// The hotkeys of the window (WINDOW_ROWS rows of SCREEN_COLS cells, top row first), row by
// row, left to right; none where the window does not look like a menu. Three styles are
// read: a bracketed key ("[M]essages", "(G)oodbye", "<Q> Quit"), a key with a mark
// ("J. Select", "M) Mail", "1....Last Callers") and a key drawn in another colour than its
// label, a letter of it ("Attack", "ReDisplay") or a key set before it ("c create message").
std::vector<MenuItem> find_menu_items(const std::vector<Cell>& window);

// What a click on a key drawn by name sends ("Esc", "ENTER", "Ctrl-X", "^X", "Space"): true
// where `drawn` names a key, with `keys` the bytes it sends, or "" where one click cannot
// send it (an arrow, a function key, Home, End, PgUp, Ins, Del).
bool named_key(std::string_view drawn, std::string& keys);

// What adding the mouse fields of a page did.
struct MouseFields {
  int written = 0;
  std::vector<std::string> unsendable;  // keys a terminal would misread: no field
  int over_limit = 0;                   // items beyond the fields a terminal holds
};

// Adds to `rip`, a RIP file as the converter writes it, a mouse field for each item, after
// the drawing and before the closing commands: a click on the item's cells sends its keys,
// and a carriage return after them with `enter` unless they end with one.
MouseFields add_mouse_fields(std::string& rip, const std::vector<MenuItem>& items, bool enter);

// What --menu and --menu-enter ask of a file's pages, what the pages hold, and what the run
// says about them; the command line and the web page both go through it.
struct MenuRun {
  bool fields = false;                // write a mouse field on each hotkey
  bool enter = false;                 // a click sends a carriage return after the key
  bool quiet = false;                 // one of many files: say nothing where none is written
  long hotkeys = 0;                   // that can have a field, found on the pages so far
  long written = 0;                   // mouse fields written so far
  std::vector<std::string> messages;  // one line each, without the file's name
};

// Finds the hotkeys of the page numbered `number` (from 1). With `run.fields`, adds their
// mouse fields to `rip`, the page's RIP file, and says which hotkeys can have none; `rip` is
// null where no RIP file is written.
void menu_page(MenuRun& run, const FlatPage& page, int number, std::string* rip);

// The line that ends what is said about the file's menu: with fields, how many were written
// (when `quiet` and there are none, nothing is said of the file's keys at all); without, a
// hint naming --menu where --menu would write fields.
void say_menu(MenuRun& run);

}  // namespace zux::flat
