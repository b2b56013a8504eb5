#include "folder/stale.h"

#include <filesystem>
#include <system_error>

#include "flatten/flatten.h"
#include "folder/ours.h"

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// The most pages art can have: MAX_ROWS rows, PAGE_ROWS to a page.
constexpr int MAX_PAGES = (MAX_ROWS + PAGE_ROWS - 1) / PAGE_ROWS;

// Page counts whose page names have each width there is: 2 digits and, up to MAX_PAGES, 3.
constexpr int NAME_WIDTHS[] = {2, 100};
static_assert(MAX_PAGES < 1000, "page names of more than 3 digits are looked for too");

// Adds the file at `path` to `stale` where it is ansiflat's and unclaimed; whether it is there.
bool add_if_ours(RunFiles& files, const std::string& path, std::vector<std::string>& stale) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  if (is_ours(path) && unclaimed(files, path)) stale.push_back(path);
  return true;
}

}  // namespace

std::vector<std::string> stale_pages(RunFiles& files, const std::string& stem, const NameRule& rule,
                                     int page_count) {
  std::vector<std::string> stale;
  for (int width_count : NAME_WIDTHS) {
    for (int page = 2; page <= MAX_PAGES; ++page) {
      PageFiles earlier = page_file(stem, rule, page, width_count);
      bool current =
          page <= page_count && earlier.flat == page_file(stem, rule, page, page_count).flat;
      if (current) continue;
      bool flat = add_if_ours(files, earlier.flat, stale);
      bool rip = add_if_ours(files, earlier.rip, stale);
      if (!flat && !rip) break;
    }
  }
  return stale;
}

}  // namespace zux::flat
