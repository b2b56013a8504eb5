// The input side of the DOS text rules (every CR is dropped and the first SUB ends the
// input), and the cutting of the input into segment pieces where they lie.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/zux.h"

namespace zux {

constexpr std::size_t INPUT_BLOCK = 1 << 16;

constexpr char ESC = 0x1B;  // ends a segment and begins the next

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
  // A read failed: the input ended there, and the driver ends the run with ERR_FILE.
  bool failed = false;
  char block[INPUT_BLOCK];
};

// A piece of the current segment: at most `cap` bytes up to the next ESC (consumed) or the
// end of the input. It points into the reader's block where it lies whole in one block, and
// into the caller's buffer where it crosses a block edge.
struct Piece {
  // Its bytes before its first NUL, what is converted of it; what follows them in the block
  // or buffer that holds the piece is spare.
  Span kept;
  std::size_t n = 0;  // all its bytes
  bool last = true;   // the segment ends with it (false when the cap stopped it)
};

inline const char* find_nul(const char* p, const char* end) {
  const void* nul = std::memchr(p, '\0', static_cast<std::size_t>(end - p));
  return nul ? static_cast<const char*>(nul) : end;
}

// The bytes before the first NUL of a piece of n bytes that lies in the block. The block's
// next NUL is looked for once, not in every piece.
inline Span kept_in_block(InputReader& in, const char* bytes, std::size_t n) {
  if (in.nul < bytes) in.nul = find_nul(bytes, in.end);
  std::size_t before = static_cast<std::size_t>(in.nul - bytes);
  std::size_t kept = before < n ? before : n;
  return {bytes, kept, static_cast<std::size_t>(in.block + INPUT_BLOCK - bytes) - kept};
}

// Fast path: a segment whose closing ESC lies in the block, as almost every segment's does,
// is taken whole where it lies, as the one piece next_piece would make of it, and the reader
// moves past the ESC. False (nothing read) when no ESC lies ahead in the block; next_piece
// then takes the segment, across blocks and in pieces.
inline bool next_whole_segment(InputReader& in, Piece& piece) {
  std::size_t avail = static_cast<std::size_t>(in.end - in.at);
  const char* esc = static_cast<const char*>(std::memchr(in.at, ESC, avail));
  if (!esc) return false;
  piece.n = static_cast<std::size_t>(esc - in.at);
  piece.kept = kept_in_block(in, in.at, piece.n);
  piece.last = true;
  in.at = esc + 1;
  return true;
}

// A piece that reaches the end of the block without its end in sight: it is gathered in the
// buffer from as many blocks as it takes. A read error ends the input there and sets
// in.failed.
Piece piece_across_blocks(InputReader& in, char* buffer, std::size_t cap);

// Reads the next piece; buffer has room for cap bytes. Most pieces lie whole in the block:
// they are handed on where they lie, inline, and only the others take the longer road.
inline Piece next_piece(InputReader& in, char* buffer, std::size_t cap) {
  in.ended = false;
  std::size_t avail = static_cast<std::size_t>(in.end - in.at);
  std::size_t look = avail < cap ? avail : cap;
  const char* esc = look ? static_cast<const char*>(std::memchr(in.at, ESC, look)) : nullptr;
  if (!esc && look < cap) return piece_across_blocks(in, buffer, cap);
  Piece piece;
  piece.n = esc ? static_cast<std::size_t>(esc - in.at) : cap;
  piece.kept = kept_in_block(in, in.at, piece.n);
  piece.last = esc != nullptr;
  in.at += piece.n + (esc ? 1 : 0);
  return piece;
}

void close_input(InputReader& in);

}  // namespace zux
