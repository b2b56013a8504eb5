// The RIP file of a page: zux's conversion of its flattened art, with the cells that the
// flattened art cannot have zux draw drawn after it in their own colours.
#pragma once

#include "driver/driver.h"
#include "flatten/flatten.h"

namespace zux::flat {

// zux's result for the page's flattened art. Where the page has cells drawn after
// (FlatPage::drawn_after) and zux ended with status 0, its RIP file gains, before its closing
// commands, a bar of exactly each such run of cells in its background and the run's text on it
// in its foreground; art without such cells gets zux's RIP file as it is.
zux::RunResult rip_file(const FlatPage& page);

}  // namespace zux::flat
