// add_mouse_fields: the fields over the items' cells (cell_corners), written through rip/,
// which owns RIP syntax, into the converter's RIP file before its closing commands.
#include <memory>
#include <string>
#include <string_view>

#include "flatten/rip_file.h"
#include "menu/menu.h"
#include "rip/rip.h"

namespace zux::flat {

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
    cell_corners(item.row, item.first_col, item.last_col, corners);
    bool ends_with_enter = item.key.ends_with('\r');
    done.written += write_mouse_field(*stream, corners, item.key, enter && !ends_with_enter) == 0;
  }
  rip_flush(*stream);
  rip.insert(closing_commands_at(rip), fields);
  return done;
}

}  // namespace zux::flat
