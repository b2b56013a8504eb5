// Stale pages: when art has fewer pages than an earlier run wrote for it, the files of the
// pages it no longer has go, so that a board shows no page of art that is gone.
#pragma once

#include <string>
#include <vector>

#include "folder/claims.h"
#include "folder/names.h"

namespace zux::flat {

// The files of the pages of `stem` beyond `page_count`, and those named for another page count
// (TALL_002 where TALL_02 is written now), that ansiflat wrote (is_ours) and that no input of
// the run claims or reads: the files that go.
std::vector<std::string> stale_pages(RunFiles& files, const std::string& stem, const NameRule& rule,
                                     int page_count);

}  // namespace zux::flat
