// menu_page and say_menu: the hotkeys of each page, their mouse fields and the words the run
// says about them, in one place for the command line and the web page.
#include <algorithm>
#include <string>

#include "base/words.h"
#include "menu/menu.h"
#include "rip/rip.h"

namespace zux::flat {

namespace {

// The items that can have a mouse field, at most as many as a screen holds.
long clickable(const std::vector<MenuItem>& items) {
  long count = 0;
  for (const MenuItem& item : items) count += !item.key.empty() && sends_as_typed(item.key);
  return std::min<long>(count, MAX_MOUSE_FIELDS);
}

}  // namespace

void menu_page(MenuRun& run, const FlatPage& page, int number, std::string* rip) {
  std::vector<MenuItem> items = find_menu_items(page.window);
  run.hotkeys += clickable(items);
  if (!run.fields || !rip) return;
  MouseFields fields = add_mouse_fields(*rip, items, run.enter);
  run.written += fields.written;
  std::string where = number > 1 ? "page " + std::to_string(number) + ": " : "";
  for (const std::string& key : fields.unsendable) {
    run.messages.push_back(where + "the hotkey " + key +
                           " has no mouse field: a click on a RIP screen cannot send that key, "
                           "so callers press it on their keyboard");
  }
  if (fields.over_limit > 0) {
    run.messages.push_back(where + count_of(fields.over_limit, "hotkey") +
                           " without a mouse field: a RIP screen holds at most " +
                           std::to_string(MAX_MOUSE_FIELDS));
  }
}

void say_menu(MenuRun& run) {
  if (run.fields) {
    if (run.quiet && run.written == 0) {
      run.messages.clear();  // one of many files, and no menu: nothing to say of its keys
      return;
    }
    run.messages.push_back(count_of(run.written, "mouse field") +
                           (run.hotkeys == 0 ? ": no menu hotkeys found" : ""));
  } else if (run.hotkeys > 0) {
    run.messages.push_back("looks like a menu with " + count_of(run.hotkeys, "hotkey") +
                           ": --menu makes them clickable on a RIP screen");
  }
}

}  // namespace zux::flat
