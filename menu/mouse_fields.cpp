// add_mouse_fields: the items' cells as pixel corners, and the fields written through rip/,
// which owns RIP syntax, into the converter's RIP file before its closing commands.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "menu/menu.h"
#include "rip/rip.h"

namespace zux::flat {

namespace {

// The item's cells on the RIP screen, corners inclusive; the screen's last row shows only
// its top pixel rows.
void item_corners(const MenuItem& item, int32_t corners[4]) {
  corners[0] = item.first_col * CELL_PIXELS;
  corners[1] = item.row * CELL_PIXELS;
  corners[2] = (item.last_col + 1) * CELL_PIXELS - 1;
  corners[3] = std::min((item.row + 1) * CELL_PIXELS, SCREEN_HEIGHT) - 1;
}

}  // namespace

MouseFields add_mouse_fields(std::string& rip, const std::vector<MenuItem>& items, bool enter) {
  MouseFields done;
  std::string fields;
  auto stream = std::make_unique<RipStream>();
  stream->out.memory = &fields;
  for (const MenuItem& item : items) {
    if (item.key.empty() || !sends_as_typed(item.key)) {
      done.unsendable.push_back(item.name.empty() ? item.key : item.name);
      continue;
    }
    if (done.written == MAX_MOUSE_FIELDS) {
      ++done.over_limit;
      continue;
    }
    int32_t corners[4];
    item_corners(item, corners);
    bool ends_with_enter = item.key.ends_with('\r');
    done.written += write_mouse_field(*stream, corners, item.key, enter && !ends_with_enter) == 0;
  }
  rip_flush(*stream);
  std::string_view trailer = RIP_TRAILER;
  std::size_t end = rip.ends_with(trailer) ? rip.size() - trailer.size() : rip.size();
  rip.insert(end, fields);
  return done;
}

}  // namespace zux::flat
