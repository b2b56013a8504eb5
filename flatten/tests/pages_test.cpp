// Pages: every art row whole on exactly one page, in order, and art that fits on one screen
// given exactly as without pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/art.h"
#include "flatten/check.h"

namespace zux::flat {
namespace {

// Row i reads "row i", in a colour of its own, on a background that shows where its bars
// would leak into the row below.
std::string numbered_rows(int count) {
  std::string art;
  for (int i = 1; i <= count; ++i) {
    // Foreground i % 8 and background (i + 3) % 8 never match: row 5 gets 35 and 40, magenta on
    // black. The line end after the last row leaves the cursor on an empty row, which must not add
    // a page.
    art += "\x1b[3" + std::to_string(i % 8) + ";4" + std::to_string((i + 3) % 8) + "mrow " +
           std::to_string(i) + "\r\n";
  }
  return art;
}

std::string text_of_row(const std::vector<Cell>& window, int row) {
  std::string text;
  for (int col = 0; col < SCREEN_COLS; ++col) {
    text += static_cast<char>(window_cell(window, row, col).glyph);
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is "".
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// zux draws the page's flattened art as the page's cells.
std::string page_fault(const FlatPage& page) {
  std::string fault = subset_fault(page.bytes);
  // The drawing is compared only once the bytes pass subset_fault, so the first fault found is the
  // one reported.
  return fault.empty() ? drawing_fault(page) : fault;
}

TEST(Pages, HoldEveryRowWholeOnExactlyOnePageInOrder) {
  // Counts on both sides of a page's end: with 43 rows to a page, 130 is three full pages and a
  // fourth holding one row.
  for (int rows : {0, 1, PAGE_ROWS, PAGE_ROWS + 1, 2 * PAGE_ROWS, 2 * PAGE_ROWS + 1, 130}) {
    SCOPED_TRACE(rows);
    FlatResult r = flatten_memory(numbered_rows(rows), {.pages = true});
    // Rounded up to whole pages, but at least 1, since empty art still gives a page.
    ASSERT_EQ(r.pages.size(),
              static_cast<std::size_t>(std::max(1, (rows + PAGE_ROWS - 1) / PAGE_ROWS)));
    std::vector<int> seen;  // the art rows, page after page, top to bottom
    for (std::size_t p = 0; p < r.pages.size(); ++p) {
      const FlatPage& page = r.pages[p];
      EXPECT_EQ(page.first_row, 1 + static_cast<int>(p) * PAGE_ROWS);
      for (int row = 0; row < PAGE_ROWS; ++row) {
        std::string text = text_of_row(page.window, row);
        // Skips "row " to keep the number. A row left out, repeated or moved makes `seen` differ
        // from 1, 2, 3 and so on.
        if (!text.empty()) seen.push_back(std::stoi(text.substr(4)));
      }
      EXPECT_EQ(text_of_row(page.window, PAGE_ROWS), "") << "the screen's last row is blank";
      EXPECT_EQ(page_fault(page), "") << "page " << p + 1;
    }
    std::vector<int> every(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) every[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(seen, every);
  }
}

TEST(Pages, ReachTheLastRowHeld) {
  FlatResult r = flatten_memory(numbered_rows(MAX_ROWS + 5), {.pages = true});
  const int pages = (MAX_ROWS + PAGE_ROWS - 1) / PAGE_ROWS;  // the last in part
  // Stops the test here on a wrong count, since back() on an empty vector is undefined.
  ASSERT_EQ(r.pages.size(), static_cast<std::size_t>(pages));
  const FlatPage& last = r.pages.back();
  EXPECT_EQ(last.first_row, 1 + (pages - 1) * PAGE_ROWS);
  // 233 pages of 43 rows put row 9977 at the top of the last, so row 10000 is at index 23.
  EXPECT_EQ(text_of_row(last.window, MAX_ROWS - last.first_row), "row 10000");
  EXPECT_EQ(text_of_row(last.window, MAX_ROWS - last.first_row + 1), "");
  ASSERT_EQ(r.messages.size(), 1u);
  // Five rows too many, "row 10001" to "row 10005", of 9 characters each, make 45. rfind from
  // position 0 matches only at the start.
  EXPECT_EQ(r.messages[0].rfind("45 characters below row 10000 left out", 0), 0u) << r.messages[0];
}

TEST(Pages, ArtThatFitsOnOneScreenIsWhatItIsWithoutPages) {
  // The third input blinks on row 43, the last whole row, so a message is compared too.
  std::vector<std::string> inputs = {"", numbered_rows(PAGE_ROWS),
                                     "\x1b[5;44m\x1b[43;1Hlast row, blinking"};
  for (const auto& entry : std::filesystem::directory_iterator(ANSIFLAT_FIXTURES)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    inputs.push_back(bytes.str());
  }
  for (const std::string& input : inputs) {
    FlatResult without = flatten_memory(input, {});
    FlatResult with = flatten_memory(input, {.pages = true});
    // Holds for each fixture as well: one taller than a page would fail here.
    ASSERT_EQ(with.pages.size(), 1u);
    EXPECT_EQ(with.pages[0].bytes, without.pages[0].bytes);
    EXPECT_EQ(with.pages[0].window, without.pages[0].window);
    EXPECT_EQ(with.messages, without.messages);
  }
}

TEST(Pages, WithoutThemOneWindowOfTheScreensRowsFromTheStart) {
  FlatResult r = flatten_memory(numbered_rows(100), {.start = 10});
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].first_row, 10);
  EXPECT_EQ(text_of_row(r.pages[0].window, 0), "row 10");
  // Without pages the window also uses the row shown in part: 10 + 44 - 1 = 53.
  EXPECT_EQ(text_of_row(r.pages[0].window, WINDOW_ROWS - 1), "row 53");
}

TEST(Pages, CountWhatTheyCannotShowOnceAndLeaveNoRowOut) {
  std::string art;
  // Blink is never turned off, and the 100 rows spread over three pages, 43, 43 and 14.
  for (int i = 0; i < 100; ++i) art += "\x1b[5mB\r\n";
  FlatResult r = flatten_memory(art, {.pages = true});
  // A message for each page, or one about rows left out, would make more than one.
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(
      r.messages[0].rfind(
          "100 cells blink in the art; a RIP screen cannot blink, so they are shown steady", 0),
      0u)
      << r.messages[0];
}

}  // namespace
}  // namespace zux::flat
