#include <gtest/gtest.h>

#include <string>

#include "base/palette.h"
#include "base/zux.h"

namespace zux {
namespace {

TEST(Sink, MemoryTakesEverythingAFullFileIsAnError) {
  std::string held;
  EXPECT_EQ(sink_write(Sink{nullptr, &held}, "ab"), 0);
  EXPECT_EQ(held, "ab");
  EXPECT_EQ(sink_write(Sink{}, "ab"), ERR_FILE);
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr) << "the test needs /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(sink_write(Sink{full, nullptr}, "ab"), ERR_FILE);
  std::fclose(full);
}

// The palette index of every ANSI colour, normal and bright.
TEST(Palette, EgaIndexExchangesRedAndBlue) {
  const uint8_t want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (uint8_t ansi = 0; ansi < 16; ++ansi) EXPECT_EQ(ega_index(ansi), want[ansi]) << int(ansi);
}

}  // namespace
}  // namespace zux
