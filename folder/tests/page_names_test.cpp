// The names of the pages' files: in order after the first, and under each name rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "folder/names.h"

namespace zux::flat {
namespace {

TEST(Pages, AreNamedToSortInOrderAfterTheFirst) {
  struct Case {
    std::string stem;
    int page, page_count;
    std::string named;
  };
  const Case cases[] = {
      {"LOGO", 1, 1, "LOGO"},               // one page keeps the name
      {"LOGO", 1, 12, "LOGO"},              // so does the first of many
      {"LOGO", 2, 3, "LOGO_02"},            // at least two digits
      {"art/LOGO", 12, 12, "art/LOGO_12"},  // the folder stays
      {"LOGO", 7, 233, "LOGO_007"},         // as many digits as the page count has
      {"LOGO", 233, 233, "LOGO_233"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page_stem(c.stem, c.page, c.page_count), c.named)
        << "page " << c.page << " of " << c.page_count;
  }
  for (int count : {9, 12, 233}) {
    std::vector<std::string> names;
    for (int page = 1; page <= count; ++page)
      names.push_back(page_stem("LOGO", page, count) + ".RIP");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << count << " pages";
  }
}

// The files of a page under each name rule: by default, with -o FILE and with --dos.
struct PageFileCase {
  std::string stem;
  NameRule rule;
  int page = 1;
  int page_count = 1;
  PageFiles files;
};

const PageFileCase PAGE_FILE_CASES[] = {
    {"art/LOGO", {}, 1, 1, {"art/LOGO.FLAT.ANS", "art/LOGO.RIP"}},
    {"art/LOGO", {}, 2, 3, {"art/LOGO_02.FLAT.ANS", "art/LOGO_02.RIP"}},
    {"LOGO", {.flat_named = "out/page.ans"}, 3, 3, {"out/page_03.ans", "LOGO_03.RIP"}},
    {"v1.5/LONGNAME12",
     {.flat_named = "", .dos = true},
     1,
     3,
     {"v1.5/LONGNAME.FLT", "v1.5/LONGNAME.RIP"}},
    {"v1.5/LONGNAME12",
     {.flat_named = "", .dos = true},
     2,
     3,
     {"v1.5/LONGN_02.FLT", "v1.5/LONGN_02.RIP"}},
    {"LONGNAME12", {.flat_named = "", .dos = true}, 100, 233, {"LONG_100.FLT", "LONG_100.RIP"}},
    {"TALL", {.flat_named = "", .dos = true}, 2, 3, {"TALL_02.FLT", "TALL_02.RIP"}},
    // A name in UTF-8 is cut before the character that the eighth byte would split; one that is
    // not UTF-8 (CP437 bytes) is cut at its eighth byte.
    {"日本語", {.flat_named = "", .dos = true}, 1, 1, {"日本.FLT", "日本.RIP"}},
    {"Привет", {.flat_named = "", .dos = true}, 2, 3, {"Пр_02.FLT", "Пр_02.RIP"}},
    {"Прив", {.flat_named = "", .dos = true}, 1, 1, {"Прив.FLT", "Прив.RIP"}},
    {"\x80\x81\x82\x83\x84\x85\x86\x87\x88",
     {.flat_named = "", .dos = true},
     1,
     1,
     {"\x80\x81\x82\x83\x84\x85\x86\x87.FLT", "\x80\x81\x82\x83\x84\x85\x86\x87.RIP"}},
};

TEST(Pages, HaveTheFilesOfTheirNameRule) {
  for (const PageFileCase& c : PAGE_FILE_CASES) {
    SCOPED_TRACE(c.stem + " page " + std::to_string(c.page));
    PageFiles files = page_file(c.stem, c.rule, c.page, c.page_count);
    EXPECT_EQ(files.flat, c.files.flat);
    EXPECT_EQ(files.rip, c.files.rip);
  }
}

}  // namespace
}  // namespace zux::flat
