#include "fuzz/flat_check.h"

#include <vector>

#include "art/tests/sauce.h"
#include "flatten/check.h"
#include "menu/menu.h"
#include "rip/rip.h"

namespace zux::flat {

namespace {

// The input's size picks the width and the window now and then, so that both are fuzzed
// along with the bytes.
FlatOptions options_for(std::size_t size) {
  FlatOptions options;
  if (size % 5 == 0) options.width = 1 + static_cast<int>(size % 200);
  if (size % 7 == 0) options.start = 1 + static_cast<int>(size % 50);
  return options;
}

// Every hotkey lies on the screen, on one row, and gets a mouse field, or is named as a key
// that cannot be sent, or as one beyond the fields a screen holds.
std::string hotkey_fault(const FlatPage& window) {
  std::vector<MenuItem> items = find_menu_items(window.window);
  for (const MenuItem& item : items) {
    bool inside = item.row >= 0 && item.row < WINDOW_ROWS && item.first_col >= 0 &&
                  item.first_col <= item.last_col && item.last_col < SCREEN_COLS;
    if (!inside || item.key.empty()) return "hotkey off the screen: " + item.key;
  }
  std::string rip = RIP_TRAILER;
  MouseFields fields = add_mouse_fields(rip, items, true);
  std::size_t told = fields.unsendable.size() + static_cast<std::size_t>(fields.over_limit);
  if (static_cast<std::size_t>(fields.written) + told != items.size()) {
    return "hotkeys without a field: " + std::to_string(items.size());
  }
  return "";
}

}  // namespace

std::string flattening_fault(std::string_view input) {
  FlatResult result = flatten_memory(input, options_for(input.size()));
  if (result.status != 0) return "status " + std::to_string(result.status);
  const FlatPage& window = result.pages.front();
  std::string fault = subset_fault(window.bytes);
  if (!fault.empty()) return "outside the subset: " + fault;
  fault = drawing_fault(window);
  if (!fault.empty()) return "not the same picture: " + fault;
  // Read again as a viewer reading iCE colours reads it: blink is a bright background.
  std::string with_ice = as_ice_viewer_reads(window.bytes);
  if (art_part(flatten_memory(with_ice, {}).pages.front().bytes) != art_part(window.bytes)) {
    return "flattening again changed the bytes";
  }
  return hotkey_fault(window);
}

}  // namespace zux::flat
