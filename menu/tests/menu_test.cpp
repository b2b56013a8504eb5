// Menu hotkeys: each style found with the cells of its item, the fixture menu read whole, art
// that is no menu left alone, and the mouse fields written into the RIP file.
#include "menu/menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "art/tests/case_name.h"
#include "bench/read_file.h"
#include "rip/rip.h"

namespace zux::flat {

void PrintTo(const MenuItem& item, std::ostream* out) {
  *out << "{" << item.key << " row " << item.row << " cols " << item.first_col << "-"
       << item.last_col << "}";
}

namespace {

const std::string GREY = "\x1b[0;37m";
const std::string WHITE = "\x1b[1;37m";
const std::string YELLOW = "\x1b[1;33m";
const std::string CYAN = "\x1b[0;36m";

std::string read_fixture(const std::string& name) {
  return bench::read_file(std::filesystem::path(ANSIFLAT_FIXTURES) / name);
}

std::vector<MenuItem> items_of(const std::string& art) {
  return find_menu_items(flatten_memory(art, {}).pages.front().window);
}

struct StyleCase {
  const char* name;
  std::string art;
  std::vector<MenuItem> items;
};

const StyleCase STYLES[] = {
    {"bracketed keys",
     GREY + "[M]essages  (G)oodbye  <Q> Quit  [ 1] Last Callers\r\n" +
         "[F] DOS <Dir>  [!] Chat [/O] Off",
     {{"M", 0, 0, 9},
      {"G", 0, 12, 20},
      {"Q", 0, 23, 30},
      {"1", 0, 33, 49},
      {"F", 1, 0, 12},
      {"!", 1, 15, 22},
      {"/O", 1, 24, 31}}},
    {"keys with a mark",
     GREY + "J. Select Msg Group\r\nM) Mail\r\n1. Last 10 Callers\r\n$. User Settings\r\n" +
         "G.........Goodbye",
     {{"J", 0, 0, 18}, {"M", 1, 0, 6}, {"1", 2, 0, 17}, {"$", 3, 0, 15}, {"G", 4, 0, 16}}},
    {"a highlighted letter",
     YELLOW + "A" + GREY + "ttack   Re" + YELLOW + "D" + GREY + "isplay   " + YELLOW + "Q" + GREY +
         "uit",
     {{"A", 0, 0, 5}, {"D", 0, 9, 17}, {"Q", 0, 21, 24}}},
    {"a key of its own colour",
     WHITE + "c" + CYAN + " create message\r\n" + WHITE + "q" + CYAN + "  quit to main\r\n" +
         WHITE + "/?" + CYAN + " command help",
     {{"c", 0, 0, 15}, {"q", 1, 0, 14}, {"/?", 2, 0, 14}}},
};

void PrintTo(const StyleCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(MenuStyle, FindsEachItemFromItsKeyThroughItsLabel) {
  EXPECT_EQ(items_of(GetParam().art), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuStyle, testing::ValuesIn(STYLES), case_name<StyleCase>);

TEST(Menu, ReadsTheFixtureMenuWhole) {
  std::vector<std::string> keys;
  std::vector<int> rows;
  for (const MenuItem& item : items_of(read_fixture("menu.ans"))) {
    keys.push_back(item.key);
    rows.push_back(item.row);
  }
  EXPECT_EQ(keys,
            (std::vector<std::string>{"M", "G", "Q", "J", "M", "1", "$", "A", "D", "/w", "^"}));
  EXPECT_EQ(rows, (std::vector<int>{4, 4, 4, 6, 6, 8, 8, 10, 10, 10, 12}));
}

struct NoMenuCase {
  const char* name;
  std::string art;
};

const NoMenuCase NOT_MENUS[] = {
    {"a picture", read_fixture("blocks.ans")},
    {"lettering", CYAN + "T H E   B O A R D\r\n" + YELLOW + "W" + GREY + "E L C O M E"},
    {"prose with capitals",
     GREY + "Welcome to The Board. (C)opyright 1994 by Joe Smith. Call us at 555-1234.\r\n" +
         "We are open 24 hours a day. Leave a message for the Sysop; a reply comes soon."},
    {"two keys", GREY + "[A] Apply   [Q] Quit"},
    {"ascii art", GREY + "  Y$YY$Y:$$l$  i$$$$$$$SY  ::: ... l$$$$$$$F  j$F: dF' l:lYl:$$E"},
    {"a word repeated", YELLOW + "z" + GREY + "ap Team\r\n" + YELLOW + "z" + GREY + "ap Team\r\n" +
                            YELLOW + "z" + GREY + "ap Team\r\n" + YELLOW + "b" + GREY + "ee\r\n" +
                            YELLOW + "c" + GREY + "up"},
};

void PrintTo(const NoMenuCase& c, std::ostream* out) {
  *out << c.name;
}

class NotAMenu : public testing::TestWithParam<NoMenuCase> {};

TEST_P(NotAMenu, GetsNoHotkey) {
  ASSERT_FALSE(GetParam().art.empty()) << "the fixture is missing";
  EXPECT_EQ(items_of(GetParam().art), std::vector<MenuItem>{});
}

INSTANTIATE_TEST_SUITE_P(Art, NotAMenu, testing::ValuesIn(NOT_MENUS), case_name<NoMenuCase>);

// The fields go after the drawing and before the closing commands; a key a terminal would
// misread gets none, and no more than a terminal holds are written.
TEST(MouseFields, GoBeforeTheClosingCommands) {
  const std::string drawing = std::string(RIP_HEADER) + "|E\r\n!";
  std::string rip = drawing + RIP_TRAILER;
  MouseFields done = add_mouse_fields(rip, {{"M", 0, 0, 9}, {"^", 1, 0, 3}, {"Q", 43, 2, 5}}, true);
  EXPECT_EQ(
      rip, drawing + "|1M00000027071000000M^M\r\n!" + "|1M000G9K1B9P1000000Q^M\r\n!" + RIP_TRAILER);
  EXPECT_EQ(done.written, 2);
  EXPECT_EQ(done.unsendable, std::vector<std::string>{"^"});
  EXPECT_EQ(done.over_limit, 0);

  std::string enter = drawing + RIP_TRAILER;
  add_mouse_fields(enter, {{"CR", 2, 0, 3}}, false);
  EXPECT_EQ(enter, drawing + "|1M00000G0V0N1000000^M\r\n!" + RIP_TRAILER)
      << "[CR] sends the carriage return";

  std::string full = drawing + RIP_TRAILER;
  std::vector<MenuItem> many(MAX_MOUSE_FIELDS + 2, MenuItem{"A", 0, 0, 1});
  done = add_mouse_fields(full, many, false);
  EXPECT_EQ(done.written, MAX_MOUSE_FIELDS);
  EXPECT_EQ(done.over_limit, 2);
}

}  // namespace
}  // namespace zux::flat
