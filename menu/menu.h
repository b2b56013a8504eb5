// Menu hotkeys: the items of a menu screen that a caller picks by typing a key, found on the
// cells of a window, so that the RIP file can give each one a mouse field.
#pragma once

#include <string>
#include <vector>

#include "flatten/flatten.h"

namespace zux::flat {

// One item of a menu: the key a caller types, and the cells it covers on one row, from its
// key mark through its label, counted from 0 and inclusive.
struct MenuItem {
  std::string key;
  int row = 0;
  int first_col = 0;
  int last_col = 0;

  bool operator==(const MenuItem&) const = default;
};

// The hotkeys of the window (WINDOW_ROWS rows of SCREEN_COLS cells, top row first), row by
// row, left to right; none where the window does not look like a menu. Three styles are
// read: a bracketed key ("[M]essages", "(G)oodbye", "<Q> Quit"), a key with a mark
// ("J. Select", "M) Mail", "1....Last Callers") and a key drawn in another colour than its
// label, a letter of it ("Attack", "ReDisplay") or a key set before it ("c create message").
std::vector<MenuItem> find_menu_items(const std::vector<Cell>& window);

// What adding the mouse fields of a page did.
struct MouseFields {
  int written = 0;
  std::vector<std::string> unsendable;  // keys a terminal would misread: no field
  int over_limit = 0;                   // items beyond the fields a terminal holds
};

// Adds to `rip`, a RIP file as the converter writes it, a mouse field for each item, after
// the drawing and before the closing commands: a click on the item's cells sends its key,
// and a carriage return with `enter`; a key named CR, ENTER or RETURN sends the carriage
// return alone.
MouseFields add_mouse_fields(std::string& rip, const std::vector<MenuItem>& items, bool enter);

// What --menu and --menu-enter ask of a file's pages, what the pages hold, and what the run
// says about them; the command line and the web page both go through it.
struct MenuRun {
  bool fields = false;                // write a mouse field on each hotkey
  bool enter = false;                 // a click sends a carriage return after the key
  long hotkeys = 0;                   // found on the pages so far
  long written = 0;                   // mouse fields written so far
  std::vector<std::string> messages;  // one line each, without the file's name
};

// Finds the hotkeys of the page numbered `number` (from 1). With `run.fields`, adds their
// mouse fields to `rip`, the page's RIP file, and says which hotkeys can have none; `rip` is
// null where no RIP file is written.
void menu_page(MenuRun& run, const FlatPage& page, int number, std::string* rip);

// The line that ends what is said about the file's menu: with fields, how many were written;
// without, a hint naming --menu where the pages look like a menu.
void say_menu(MenuRun& run);

}  // namespace zux::flat
