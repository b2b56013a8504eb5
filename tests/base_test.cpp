#include <gtest/gtest.h>

#include <string>

#include "base/zux.h"

namespace zux {
namespace {

// Every position in runs shorter and longer than a word, among bytes of every other value.
TEST(FindAnyOf, FirstStopByteAtAnyPosition) {
  const char stops[] = {'\\', '!', '|', '\n'};
  for (std::size_t n = 0; n <= 24; ++n) {
    for (std::size_t at = 0; at <= n; ++at) {
      for (char stop : stops) {
        std::string bytes;
        for (std::size_t i = 0; bytes.size() < n; ++i) {
          char c = static_cast<char>((i * 37 + n) % 256);
          if (std::string("\\!|\n").find(c) == std::string::npos) bytes += c;
        }
        if (at < n) bytes[at] = stop;
        if (at + 1 < n) bytes[at + 1] = '\\';  // a later stop must not win
        const char* found = find_any_of(bytes.data(), bytes.data() + n, '\\', '!', '|', '\n');
        EXPECT_EQ(static_cast<std::size_t>(found - bytes.data()), at) << n << " " << at;
      }
    }
  }
}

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
