// libFuzzer entry for ansiflat: no input may crash the flattener or make it write outside
// the subset zux draws exactly, the RIP file of ansiflat --rip must draw the window the
// flattener kept, and the same from rip2png's hostile start as from its clean one, and
// flattening it again, read as a viewer reading iCE colours reads it, must change nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ansiflat/check.h"
#include "ansiflat/menu.h"
#include "ansiflat/tests/sauce.h"
#include "rip/rip.h"

namespace {

// The input's size picks the width and the window now and then, so that both are fuzzed
// along with the bytes.
zux::flat::FlatOptions options_for(std::size_t size) {
  zux::flat::FlatOptions options;
  if (size % 5 == 0) options.width = 1 + static_cast<int>(size % 200);
  if (size % 7 == 0) options.start = 1 + static_cast<int>(size % 50);
  return options;
}

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "ansiflat fault: %s: %s\n", what, detail.c_str());
  std::abort();
}

// Every hotkey lies on the screen, on one row, and gets a mouse field, or is named as a key
// that cannot be sent, or as one beyond the fields a screen holds.
void check_hotkeys(const zux::flat::FlatResult& result) {
  std::vector<zux::flat::MenuItem> items = zux::flat::find_menu_items(result.window);
  for (const zux::flat::MenuItem& item : items) {
    bool inside = item.row >= 0 && item.row < zux::flat::WINDOW_ROWS && item.first_col >= 0 &&
                  item.first_col <= item.last_col && item.last_col < zux::SCREEN_COLS;
    if (!inside || item.key.empty()) fail("hotkey off the screen", item.key);
  }
  std::string rip = zux::RIP_TRAILER;
  zux::flat::MouseFields fields = zux::flat::add_mouse_fields(rip, items, true);
  std::size_t told = fields.unsendable.size() + static_cast<std::size_t>(fields.over_limit);
  if (static_cast<std::size_t>(fields.written) + told != items.size()) {
    fail("hotkeys without a field", std::to_string(items.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  zux::flat::FlatResult result = zux::flat::flatten_memory(input, options_for(size));
  if (result.status != 0) fail("status", std::to_string(result.status));
  std::string fault = zux::flat::subset_fault(result.bytes);
  if (!fault.empty()) fail("outside the subset", fault);
  fault = zux::flat::drawing_fault(result);
  if (!fault.empty()) fail("not the same picture", fault);
  std::string with_ice = zux::flat::with_sauce(result.bytes, zux::SCREEN_COLS, true);
  if (zux::flat::flatten_memory(with_ice, {}).bytes != result.bytes) {
    fail("flattening again", "changed the bytes");
  }
  check_hotkeys(result);
  return 0;
}
