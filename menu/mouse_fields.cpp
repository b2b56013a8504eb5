// add_mouse_fields: the fields over the items' cells (cell_corners), written through rip/,
// which owns RIP syntax, into the converter's RIP file before its closing commands.
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "flatten/rip_file.h"
#include "menu/menu.h"
#include "rip/rip.h"

namespace zux::flat {

namespace {

// "[CR] Read Next": the key is the carriage return itself.
bool names_the_enter_key(std::string_view key) {
  std::string upper;
  for (char c : key) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "CR" || upper == "ENTER" || upper == "RETURN";
}

}  // namespace

MouseFields add_mouse_fields(std::string& rip, const std::vector<MenuItem>& items, bool enter) {
  MouseFields done;
  std::string fields;
  auto stream = std::make_unique<RipStream>();
  stream->out.memory = &fields;
  for (const MenuItem& item : items) {
    if (!sends_as_typed(item.key)) {
      done.unsendable.push_back(item.key);
      continue;
    }
    if (done.written == MAX_MOUSE_FIELDS) {
      ++done.over_limit;
      continue;
    }
    int32_t corners[4];
    cell_corners(item.row, item.first_col, item.last_col, corners);
    bool enter_key = names_the_enter_key(item.key);
    std::string_view keys = item.key;
    if (enter_key) keys = {};
    done.written += write_mouse_field(*stream, corners, keys, enter || enter_key) == 0;
  }
  rip_flush(*stream);
  rip.insert(closing_commands_at(rip), fields);
  return done;
}

}  // namespace zux::flat
