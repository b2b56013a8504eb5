// The input side of the DOS text rules (every CR is dropped and the first SUB ends the
// input), and the cutting of the input into segment pieces where they lie.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace zux {

constexpr std::size_t INPUT_BLOCK = 1 << 16;

// Reads from a file in blocks, or from bytes held in memory, which are taken a block at a
// time in the same way. Each block is cleaned in place under the input rules as it arrives.
struct InputReader {
  std::FILE* file = nullptr;
  std::string_view memory;   // the bytes still to come when the input is held in memory
  const char* at = nullptr;  // the unread bytes of the current block
  const char* end = nullptr;
  // A NUL of the block (or end), looked for when the block arrives and again only once a
  // piece has gone past it: no NUL lies between the last piece and it.
  const char* nul = nullptr;
  bool exhausted = false;  // no further block will come: the end, or a SUB was read
  bool ended = false;      // the last read found the end of the input
  char block[INPUT_BLOCK];
};

// A piece of the current segment: at most `cap` bytes up to the next ESC (consumed) or the
// end of the input. It points into the reader's block where it lies whole in one block, and
// into the caller's buffer where it crosses a block edge.
struct Piece {
  const char* bytes = nullptr;
  std::size_t n = 0;
  std::size_t kept = 0;  // the bytes before its first NUL: what is converted of it
  bool last = true;      // the segment ends with it (false when the cap stopped it)
};

// Reads the next piece; buffer has room for cap bytes. A read error ends the run with
// ERR_FILE.
Piece next_piece(InputReader& in, char* buffer, std::size_t cap);

void close_input(InputReader& in);

}  // namespace zux
