// The RIP file of a page: zux's conversion of its flattened art, with the cells that the
// flattened art cannot have zux draw drawn after it in their own colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "driver/driver.h"
#include "flatten/flatten.h"

namespace zux::flat {

// zux's result for the page's flattened art. Where the page has cells drawn after
// (FlatPage::drawn_after) and zux ended with status 0, its RIP file gains, before its closing
// commands, a bar of exactly each such run of cells in its background and the run's text on it
// in its foreground; art without such cells gets zux's RIP file as it is.
zux::RunResult rip_file(const FlatPage& page);

// Where the closing commands of `rip`, a RIP file as the converter writes it, begin: what is
// added to a page's RIP file, the cells drawn after and the mouse fields of menus, goes before
// them. The file's end where it has none.
std::size_t closing_commands_at(std::string_view rip);

// The pixel corners, inclusive, of the cells `first_col`..`last_col` of row `row` of the RIP
// screen, counted from 0. The screen's last row shows only its top pixel rows.
void cell_corners(int row, int first_col, int last_col, int32_t corners[4]);

// The RIP file of a page with the art's SAUCE record after it, and whether the record was left
// out because a RIP terminal would read its numbers as commands.
struct RipWithSauce {
  std::string rip;
  bool left_out = false;
};

// The RIP file of a page with the art's SAUCE record (FlatResult::sauce) after it, on a line
// of its own behind a SUB, its type and size made those of the RIP file; `rip` as it is where
// the art has none. A RIP terminal may print the record as text after the picture. Where a
// byte of its file size would start RIP commands, the record is left out.
RipWithSauce with_rip_sauce(std::string rip, const FlatResult& result);

}  // namespace zux::flat
