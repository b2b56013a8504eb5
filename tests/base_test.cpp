#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace zux
