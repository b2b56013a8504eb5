// The names of ansiflat's files: NAME of an input, and the page an output's name belongs to.
#include "folder/names.h"

#include <gtest/gtest.h>

#include <string>

namespace zux::flat {
namespace {

struct StemCase {
  const char* input;
  const char* stem;
};

// NAME ends at the first dot, but a name that ends as an output's keeps all of it, so that
// its files are neither its own name nor another art's.
const StemCase STEM_CASES[] = {
    {"LOGO.ANS", "LOGO"},
    {"art/LOGO.V2.ANS", "art/LOGO"},
    {"NOTES.FLAT.ANS", "NOTES.FLAT.ANS"},
    {"art.v1/notes.flat.ans", "art.v1/notes.flat.ans"},
    {"NOTE.RIP", "NOTE.RIP"},
    {"MINE.FLT", "MINE.FLT"},
    {"FLAT.ANS", "FLAT"},
};

TEST(Names, AnInputsStemEndsAtItsFirstDotUnlessItIsNamedAsAnOutput) {
  for (const StemCase& c : STEM_CASES) {
    SCOPED_TRACE(c.input);
    std::string stem = input_stem(c.input);
    EXPECT_EQ(stem, c.stem);
    PageFiles files = page_file(stem, {}, 1, 1);
    EXPECT_NE(files.flat, c.input);
    EXPECT_NE(files.rip, c.input);
  }
}

struct PageCase {
  const char* name;
  const char* page_stem;
  const char* first_page;
};

const PageCase PAGE_CASES[] = {
    {"LOGO.RIP", "LOGO", "LOGO"},
    {"TALL_02.FLAT.ANS", "TALL_02", "TALL"},
    {"TALL_003.rip", "TALL_003", "TALL"},
    {"LONGN_02.FLT", "LONGN_02", "LONGN"},
    {"MY_ART.RIP", "MY_ART", "MY_ART"},
    {"A_1.RIP", "A_1", "A_1"},
    {"NOTES.FLAT.ANS.RIP", "NOTES.FLAT.ANS", "NOTES.FLAT.ANS"},
};

TEST(Names, AnOutputsNameGivesItsPageAndItsFirstPage) {
  for (const PageCase& c : PAGE_CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(output_page_stem(c.name), c.page_stem);
    EXPECT_EQ(first_page_stem(output_page_stem(c.name)), c.first_page);
  }
}

}  // namespace
}  // namespace zux::flat
