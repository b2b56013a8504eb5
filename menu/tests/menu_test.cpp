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

// Runs art through the menu finder and the mouse-field writer and compares what comes back with
// lists and strings written out by hand. The tables pair a name with art built from colour
// strings; each row becomes a parameterised test that flattens its art through items_of and looks
// for the expected items, or for none. The last two tests need no art: they hand items straight to
// add_mouse_fields and compare the whole RIP text, so the field's place, corners and escaping are
// all fixed. The PrintTo overloads stand in the namespaces of their types, where GoogleTest finds
// them when a check fails.
void PrintTo(const MenuItem& item, std::ostream* out) {
  *out << "{";
  for (char c : item.key) {
    // Control bytes are shown in caret form, 64 above their value: Esc, 0x1B, prints as "^["
    // because 0x5B is "[". The cast keeps bytes of 0x80 and above out of this branch where char is
    // signed and they would compare as negative.
    if (static_cast<unsigned char>(c) < ' ') {
      *out << '^' << static_cast<char>(c + '@');
    } else {
      *out << c;
    }
  }
  *out << (item.name.empty() ? "" : " named " + item.name) << " row " << item.row << " cols "
       << item.first_col << "-" << item.last_col << "}";
}

namespace {

// Every colour string sets both the intensity (0 resets, 1 is bright) and the foreground, so
// pieces can be joined in any order and none inherits its colour from the one before. These
// strings must stay above the tables: globals of one source file are initialised from top to
// bottom, and the tables join them while they are being built.
const std::string GREY = "\x1b[0;37m";
const std::string WHITE = "\x1b[1;37m";
const std::string YELLOW = "\x1b[1;33m";
const std::string CYAN = "\x1b[0;36m";
const std::string BRIGHT_CYAN = "\x1b[1;36m";
const std::string BLUE = "\x1b[0;34m";
const std::string BRIGHT_BLUE = "\x1b[1;34m";

// The build has to define ANSIFLAT_FIXTURES as the directory that holds the fixtures.
std::string read_fixture(const std::string& name) {
  return bench::read_file(std::filesystem::path(ANSIFLAT_FIXTURES) / name);
}

// Only the first page is searched, and rows and columns in the results count from 0 within its
// window. There must be at least one page, as front() of an empty vector is undefined. The
// flattened result is a temporary that lives until the whole expression ends, so the window is
// still there while it is searched.
std::vector<MenuItem> items_of(const std::string& art) {
  return find_menu_items(flatten_memory(art, {}).pages.front().window);
}

// The items are listed as key, row, first column, last column and, for keys drawn by name, that
// name; a list of four values leaves the name empty. Both columns are inclusive.
struct StyleCase {
  const char* name;
  std::string art;
  std::vector<MenuItem> items;
};

// Columns count visible cells, so the colour sequences take none. In the first row "[M]essages" is
// ten cells, 0 to 9, and after two blanks "(G)oodbye" takes 12 to 20. An item covers its whole
// label even when the key stands inside or after it: the lit D of "ReDisplay" is in column 11, yet
// its item starts at 9. A "\r" in a key means that Enter must follow what is typed, and an empty
// key marks an item that is found although a click has nothing to send.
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
    {"a letter in the bright form of its label's colour",
     BRIGHT_CYAN + "A" + CYAN + "ttack   Re" + BRIGHT_CYAN + "D" + CYAN + "isplay   " +
         BRIGHT_CYAN + "Q" + CYAN + "uit",
     {{"A", 0, 0, 5}, {"D", 0, 9, 17}, {"Q", 0, 21, 24}}},
    {"capitals lit as keys, once in each label",
     WHITE + "M" + GREY + "essages   " + WHITE + "F" + GREY + "iles   " + WHITE + "R" + GREY +
         "ead Mail",
     {{"M", 0, 0, 7}, {"F", 0, 11, 15}, {"R", 0, 19, 27}}},
    {"a key of its own colour",
     WHITE + "c" + CYAN + " create message\r\n" + WHITE + "q" + CYAN + "  quit to main\r\n" +
         WHITE + "/?" + CYAN + " command help",
     {{"c", 0, 0, 15}, {"q", 1, 0, 14}, {"/?", 2, 0, 14}}},
    {"labels of six words after a key of its own",
     GREY + "Y......Yes, Let me out of here!\r\nN......No, I want to stay\r\n" +
         "F......Send Feedback to the Sysop",
     {{"Y", 0, 0, 30}, {"N", 1, 0, 24}, {"F", 2, 0, 32}}},
    {"a menu that counts past nine",
     GREY + "[8] Files\r\n[9] Mail\r\n[10] Logoff\r\n[11] Chat",
     {{"8", 0, 0, 8}, {"9", 1, 0, 7}, {"10", 2, 0, 10}, {"11", 3, 0, 8}}},
    {"keys of several letters in one case",
     WHITE + "OLM" + CYAN + " online message\r\n" + WHITE + "rd" + CYAN + " read mail\r\n" + WHITE +
         "J" + CYAN + " join conference",
     {{"OLM", 0, 0, 17}, {"rd", 1, 0, 11}, {"J", 2, 0, 16}}},
    {"a key after its label",
     GREY + "FileDoor DownLoading [2]\r\nMessage Areas [3]\r\nGoodbye (G)",
     {{"2", 0, 0, 23}, {"3", 1, 0, 16}, {"G", 2, 0, 10}}},
    {"a key and a mark between blanks",
     GREY + "1: Files\r\nQ= Quit\r\nA - Apply\r\n= - Center",
     {{"1", 0, 0, 7}, {"Q", 1, 0, 6}, {"A", 2, 0, 8}, {"=", 3, 0, 9}}},
    {"a key bar of named keys",
     GREY + "ESC=Exit  ?=HELP  TAB : next field  CR : select",
     {{"\x1b", 0, 0, 7, "ESC"},
      {"?", 0, 10, 15},
      {"\t", 0, 18, 33, "TAB"},
      {"\r", 0, 36, 46, "CR"}}},
    {"named keys between brackets",
     GREY + "[Esc] Back up a Menu  [Tab] Toggle Menu  <Enter> Select",
     {{"\x1b", 0, 0, 19, "Esc"}, {"\t", 0, 22, 38, "Tab"}, {"\r", 0, 41, 54, "Enter"}}},
    {"control keys",
     WHITE + "^Y" + CYAN + " delete line\r\n" + WHITE + "Ctrl-X" + CYAN + " Abort\r\n" + GREY +
         "CTRL+Z = Save",
     {{"\x19", 0, 0, 13, "^Y"}, {"\x18", 1, 0, 11, "Ctrl-X"}, {"\x1a", 2, 0, 12, "CTRL+Z"}}},
    {"an editor's slash commands",
     GREY + "Command  " + WHITE + "/?" + CYAN + "help  " + WHITE + "/S" + CYAN + "save  " + WHITE +
         "/A" + CYAN + "abort",
     {{"/?\r", 0, 9, 14}, {"/S\r", 0, 17, 22}, {"/A\r", 0, 25, 31}}},
    {"keys a click cannot send",
     WHITE + "F1" + CYAN + " local logon\r\n" + WHITE + "Home" + CYAN + " start of line\r\n" +
         WHITE + "q" + CYAN + " quit",
     {{"", 0, 0, 13, "F1"}, {"", 1, 0, 17, "Home"}, {"q", 2, 0, 5}}},
};

// Phrases that stand alone: one is enough for a field.
const StyleCase PHRASES[] = {
    {"press any key", GREY + "  Press any key to continue...", {{"\r", 0, 2, 26}}},
    {"press enter", GREY + "<Press Enter To Continue>", {{"\r", 0, 0, 23, "Enter"}}},
    {"press a key in a frame",
     GREY + "[ EditTextView - Press ESC to return ]",
     {{"\x1b", 0, 17, 35, "ESC"}}},
    {"more", GREY + "[More]", {{"\r", 0, 0, 5}}},
    {"continue", GREY + "-- Continue --", {{"\r", 0, 0, 13}}},
    {"hit enter", GREY + "Hit [ENTER]", {{"\r", 0, 0, 10, "ENTER"}}},
    {"press a key to do a thing", GREY + "Press [Q] to quit", {{"Q", 0, 0, 16}}},
    {"press a named key", GREY + "Press ESC to return", {{"\x1b", 0, 0, 18, "ESC"}}},
    {"a key to do a thing", GREY + "X  to exit", {{"X", 0, 0, 9}}},
    {"a key to type", GREY + "Type / on a blank line for menu!", {{"/", 0, 0, 30}}},
    {"typed commands",
     GREY + "Type: Play, Awards, Quit",
     {{"Play\r", 0, 6, 9}, {"Awards\r", 0, 12, 17}, {"Quit\r", 0, 20, 23}}},
    {"commands between dashes",
     GREY + "-- motd -- who -- exit",
     {{"motd\r", 0, 3, 6}, {"who\r", 0, 11, 13}, {"exit\r", 0, 18, 21}}},
};

// Without this overload GoogleTest would describe a failing parameter by dumping the bytes of the
// object.
void PrintTo(const StyleCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuStyle : public testing::TestWithParam<StyleCase> {};

// The vectors are compared in order, so a missing, extra or misplaced item fails as well as a
// wrong one. The expected lists run by row and then by column.
TEST_P(MenuStyle, FindsEachItemFromItsKeyThroughItsLabel) {
  EXPECT_EQ(items_of(GetParam().art), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuStyle, testing::ValuesIn(STYLES), case_name<StyleCase>);
// The same test body runs over both tables, and the prefixes Menus and Phrases keep the two sets
// of test names apart. In the phrase table a single item is enough, and punctuation at the end may
// fall outside it: "Press any key to continue" fills columns 2 to 26, without the three dots after
// it.
INSTANTIATE_TEST_SUITE_P(Phrases, MenuStyle, testing::ValuesIn(PHRASES), case_name<StyleCase>);

// Only keys and rows are checked here; the columns are left to the style cases.
TEST(Menu, ReadsTheFixtureMenuWhole) {
  std::vector<std::string> keys;
  std::vector<int> rows;
  for (const MenuItem& item : items_of(read_fixture("menu.ans"))) {
    keys.push_back(item.key);
    rows.push_back(item.row);
  }
  // M is expected twice, in rows 4 and 6, so a key that occurs again is kept as an item of its
  // own. The final "^" is found as an item too, although sends_as_typed refuses it and it could
  // get no mouse field.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"M", "G", "Q", "J", "M", "1", "$", "A", "D", "/w", "^"}));
  EXPECT_EQ(rows, (std::vector<int>{4, 4, 4, 6, 6, 8, 8, 10, 10, 10, 12}));
}

// There is no list of expected items, as the answer for each of these is an empty one.
struct NoMenuCase {
  const char* name;
  std::string art;
};

// Many rows are near misses of a style or phrase that is accepted above, so loosening a rule tends
// to show up here. "[A] Apply   [Q] Quit" has the bracketed form but two items, where the smallest
// case in STYLES has three. "Type / on a blank line for menu!" gives an item, while the phrase
// that offers escape or / gives none. Numbers that run 8, 9, 10, 11 make a menu, but the levels
// 10, 20, 50, 99, 30 do not.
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
    {"names of fields to fill in", YELLOW + "T" + GREY + "ext Style       : %ET1\r\n" + YELLOW +
                                       "F" + GREY + "ill Character   : %ET3\r\n" + YELLOW + "S" +
                                       GREY + "pinner          : %SM4"},
    {"headings of credits", YELLOW + "c" + GREY + "oding   joe, ann\r\n" + YELLOW + "a" + GREY +
                                "rtwork   bob, sue\r\n" + YELLOW + "t" + GREY + "hankz   to all"},
    {"a phrase that names two keys", GREY + "type escape or / on a blank line for menu"},
    {"a word of typing in a table", GREY + "Hard Disk C: Type  : 47\r\nHard Disk D: Type  : None"},
    {"codes a board fills in", GREY + "<~CM > mins left  [%TL] time  [@U] user name  [~T] on"},
    {"a legend of signs", GREY + "(!) founder  (+) member  (*) guest  (#) sysop"},
    {"a file listing", GREY + "1. FOO.ZIP    12k  A game\r\n2. BAR.ZIP    40k  A demo\r\n" +
                           "3. BAZ.ZIP   100k  Tools\r\n4. QUX.ZIP     9k  Music"},
    {"a list of users", GREY + "1) Joe Smith      Tokyo     342 calls\r\n" +
                            "2) Ann Lee        Oslo       17 calls\r\n" +
                            "3) Bob Ray        Lima        9 calls"},
    {"numbers in a line of words", WHITE + "PROJECTILES " + YELLOW + "0" + WHITE +
                                       " SLING BULLETS\r\n" + WHITE + "ARMOUR " + YELLOW + "2" +
                                       WHITE + " LEATHER COAT\r\n" + WHITE + "GOLD " + YELLOW +
                                       "7" + WHITE + " COINS LEFT"},
    {"letters and digits of a name", YELLOW + "2o" + CYAN + " Bit Club\r\n" + YELLOW + "4u" + CYAN +
                                         " Many Things\r\n" + YELLOW + "9x" + CYAN + " Zone Out"},
    {"paragraphs lit at their first letters",
     YELLOW + "A" + GREY + "ll callers get access after validation\r\n" + YELLOW + "F" + GREY +
         "iles are checked for viruses before use\r\n" + YELLOW + "N" + GREY +
         "ew users should read the bulletins first"},
    {"levels of users", YELLOW + "10" + CYAN + " New User\r\n" + YELLOW + "20" + CYAN +
                            " Validated\r\n" + YELLOW + "50" + CYAN + " Co-Sysop\r\n" + YELLOW +
                            "99" + CYAN + " Sysop\r\n" + YELLOW + "30" + CYAN + " Elite User"},
    {"words shaded from a dimmer first letter", GREY + "D" + WHITE + "istribution Site\r\n" + CYAN +
                                                    "N" + BRIGHT_CYAN + "etwork Hub\r\n" + BLUE +
                                                    "S" + BRIGHT_BLUE + "upport Board"},
    {"information with every capital lit",
     WHITE + "S" + GREY + "ysop       " + WHITE + "J" + GREY + "oe " + WHITE + "B" + GREY +
         "low\r\n" + WHITE + "L" + GREY + "ocation    " + WHITE + "T" + GREY + "okyo\r\n" + WHITE +
         "N" + GREY + "odes       " + WHITE + "F" + GREY + "our"},
    {"names of the lines of an information screen",
     CYAN + "Op" + WHITE + "   Joe Blow\r\n" + CYAN + "Loc" + WHITE + "  Tokyo Japan\r\n" + CYAN +
         "Net" + WHITE + "  FidoNet Zone One\r\n" + CYAN + "Sys" + WHITE + "  Mystic Board"},
    {"prose that says continue",
     GREY + "Before you continue, you must know that there is no right way to draw, and\r\n" +
         "i think his creativity started to show more..\r\nReturn to WFC"},
};

void PrintTo(const NoMenuCase& c, std::ostream* out) {
  *out << c.name;
}

class NotAMenu : public testing::TestWithParam<NoMenuCase> {};

TEST_P(NotAMenu, GetsNoHotkey) {
  // Empty art holds no items, so without this check the row that reads blocks.ans would pass
  // without having tested anything. ASSERT ends the test here instead of going on to the
  // comparison.
  ASSERT_FALSE(GetParam().art.empty()) << "the fixture is missing";
  EXPECT_EQ(items_of(GetParam().art), std::vector<MenuItem>{});
}

INSTANTIATE_TEST_SUITE_P(Art, NotAMenu, testing::ValuesIn(NOT_MENUS), case_name<NoMenuCase>);

// Each key drawn by name, what a click sends, and the field's text that makes a RIP terminal
// send it; keys one click cannot send have no field.
struct NamedKeyCase {
  const char* drawn;
  // Empty for a key that is known by name but has no byte to send, such as Home or F1.
  std::string keys;
  // The text as it stands in the file, after escaping. "^\" is byte 0x1C, which host_command
  // writes as "^" and a backslash, and put_escaped then doubles the backslash. "^^" has a byte,
  // 0x1E, but no field, because sends_as_typed refuses that byte.
  std::string field;
};

const NamedKeyCase NAMED_KEYS[] = {
    {"Esc", "\x1b", "^["},    {"ESCAPE", "\x1b", "^["},
    {"Tab", "\t", "^I"},      {"Enter", "\r", "^M"},
    {"Return", "\r", "^M"},   {"CR", "\r", "^M"},
    {"Space", " ", " "},      {"SPC", " ", " "},
    {"BkSp", "\b", "^H"},     {"Backspace", "\b", "^H"},
    {"Ctrl-X", "\x18", "^X"}, {"^X", "\x18", "^X"},
    {"CTRL+Y", "\x19", "^Y"}, {"Ctrl Q", "\x11", "^Q"},
    {"^\\", "\x1c", "^\\\\"}, {"Up", "", ""},
    {"PgUp", "", ""},         {"Page Down", "", ""},
    {"F1", "", ""},           {"F10", "", ""},
    {"Home", "", ""},         {"End", "", ""},
    {"Del", "", ""},          {"INS", "", ""},
    {"^^", "\x1e", ""},
};

TEST(NamedKey, SendsItsByteOrHasNoField) {
  for (const NamedKeyCase& c : NAMED_KEYS) {
    // The old content shows whether named_key replaces the string: for keys such as Up it has to
    // come back empty, not merely untouched.
    std::string keys = "stale";
    ASSERT_TRUE(named_key(c.drawn, keys)) << c.drawn;
    EXPECT_EQ(keys, c.keys) << c.drawn;
    // The smallest drawing that has a place for fields: the header, the erase command and a line
    // break whose "!" opens the RIP line on which the first field goes.
    const std::string drawing = std::string(RIP_HEADER) + "|E\r\n!";
    std::string rip = drawing + RIP_TRAILER;
    MouseFields done = add_mouse_fields(rip, {{c.keys, 0, 0, 3, c.drawn}}, false);
    // The cells are 8 pixels square, so columns 0 to 3 of row 0 span the pixels (0, 0) to (31, 7),
    // which are 00 00 0V 07 in base 36. After these corners come the two flags "10" and five
    // reserved zeros, then the keys. With no field the file must come back unchanged.
    std::string field = c.field.empty() ? "" : "|1M0000000V071000000" + c.field + "\r\n!";
    EXPECT_EQ(rip, drawing + field + RIP_TRAILER) << c.drawn;
    // A key that cannot be sent is reported by the name it was drawn with.
    EXPECT_EQ(done.unsendable,
              c.field.empty() ? std::vector<std::string>{c.drawn} : std::vector<std::string>{})
        << c.drawn;
  }
  // Near misses that must not count as named keys: F0 lies just below F1, "Ctrl" lacks its letter,
  // and "Upload" and "Escape key" only begin with a key's name, so the whole word has to match.
  // "^@" is refused outright, unlike "^^", which is known but gets no field.
  for (const char* word : {"M", "Quit", "F0", "^@", "Ctrl", "Escape key", "Upload"}) {
    std::string keys;
    EXPECT_FALSE(named_key(word, keys)) << word;
  }
}

// The fields go after the drawing and before the closing commands; a key a terminal would
// misread gets none, and no more than a terminal holds are written.
TEST(MouseFields, GoBeforeTheClosingCommands) {
  const std::string drawing = std::string(RIP_HEADER) + "|E\r\n!";
  std::string rip = drawing + RIP_TRAILER;
  // The last item lies in row 43, columns 2 to 5. Its top left corner is (16, 344), written 0G 9K,
  // and its right edge is 5 * 8 + 7 = 47, written 1B. The full cell would end at pixel 351, but
  // the expected bottom is 9P, which is 349, the last line of a screen 350 pixels high.
  MouseFields done = add_mouse_fields(rip, {{"M", 0, 0, 9}, {"^", 1, 0, 3}, {"Q", 43, 2, 5}}, true);
  EXPECT_EQ(
      rip, drawing + "|1M00000027071000000M^M\r\n!" + "|1M000G9K1B9P1000000Q^M\r\n!" + RIP_TRAILER);
  EXPECT_EQ(done.written, 2);
  // An item without a name is reported by its key. It leaves no gap in the file either: the field
  // for Q follows directly on the one for M.
  EXPECT_EQ(done.unsendable, std::vector<std::string>{"^"});
  EXPECT_EQ(done.over_limit, 0);

  std::string enter = drawing + RIP_TRAILER;
  add_mouse_fields(enter, {{"\r", 2, 0, 3, "CR"}}, false);
  EXPECT_EQ(enter, drawing + "|1M00000G0V0N1000000^M\r\n!" + RIP_TRAILER)
      << "[CR] sends the carriage return";

  std::string full = drawing + RIP_TRAILER;
  // The parentheses matter: they ask for 130 copies of one item, two more than the limit of 128.
  // Those two must be counted in over_limit and not in written.
  std::vector<MenuItem> many(MAX_MOUSE_FIELDS + 2, MenuItem{"A", 0, 0, 1});
  done = add_mouse_fields(full, many, false);
  EXPECT_EQ(done.written, MAX_MOUSE_FIELDS);
  EXPECT_EQ(done.over_limit, 2);
}

}  // namespace
}  // namespace zux::flat
