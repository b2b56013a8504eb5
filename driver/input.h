// The input side of the DOS text rules: every CR is dropped and the first SUB ends the input.
#pragma once

#include <cstddef>
#include <cstdio>

namespace zux {

constexpr std::size_t INPUT_BLOCK = 1 << 16;

// Reads from a file in blocks, or straight from bytes held in memory.
struct InputReader {
  std::FILE* file = nullptr;
  const char* at = nullptr;  // the unread bytes of the current block
  const char* end = nullptr;
  bool exhausted = false;  // no further block will come: end of file, or a SUB was read
  bool ended = false;      // the last read found the end of the input
  char block[INPUT_BLOCK];
};

// Reads bytes into out until an ESC (consumed, not stored), the end of the input, or cap
// bytes stored. Returns the number stored; goes_on tells that the cap stopped it. A read
// error ends the run with ERR_FILE.
std::size_t collect(InputReader& in, char* out, std::size_t cap, bool& goes_on);

void close_input(InputReader& in);

}  // namespace zux
