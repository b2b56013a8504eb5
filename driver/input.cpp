#include "driver/input.h"

#include <cstring>

#include "base/zux.h"

namespace zux {

namespace {

constexpr char CR = 0x0D;
constexpr char SUB = 0x1A;

// Cuts the block at its first SUB and drops every CR, moving the rest down in place; returns
// the new end.
char* apply_input_rules(InputReader& in, char* begin, char* end) {
  if (char* sub = static_cast<char*>(std::memchr(begin, SUB, end - begin))) {
    end = sub;
    in.exhausted = true;
  }
  char* out = static_cast<char*>(std::memchr(begin, CR, end - begin));
  if (!out) return end;
  for (char* p = out + 1; p < end;) {
    char* cr = static_cast<char*>(std::memchr(p, CR, end - p));
    char* stop = cr ? cr : end;
    std::memmove(out, p, stop - p);
    out += stop - p;
    p = stop + 1;
  }
  return out;
}

// Fetches the next block that holds any byte after the input rules; false at the end of the
// input, and at a read error, which sets in.failed.
bool refill(InputReader& in) {
  while (!in.exhausted) {
    std::size_t got = 0;
    if (in.file) {
      got = std::fread(in.block, 1, INPUT_BLOCK, in.file);
      in.failed = got == 0 && std::ferror(in.file);
      if (in.failed) return false;
    } else {
      got = in.memory.copy(in.block, INPUT_BLOCK);
      in.memory.remove_prefix(got);
    }
    if (got == 0) in.exhausted = true;
    in.at = in.block;
    in.end = apply_input_rules(in, in.block, in.block + got);
    in.nul = find_nul(in.at, in.end);
    if (in.at < in.end) return true;
  }
  return false;
}

// The bytes before the first NUL of a piece gathered in the buffer, of cap bytes.
Span kept_in_copy(const char* buffer, std::size_t n, std::size_t cap) {
  std::size_t kept = static_cast<std::size_t>(find_nul(buffer, buffer + n) - buffer);
  return {buffer, kept, cap - kept};
}

}  // namespace

Piece piece_across_blocks(InputReader& in, char* buffer, std::size_t cap) {
  Piece piece;
  std::size_t stored = 0;  // bytes copied into buffer, for a piece that crosses blocks
  while (true) {
    if (in.at == in.end && !refill(in)) {
      in.ended = true;
      piece.n = stored;
      piece.kept = kept_in_copy(buffer, stored, cap);
      return piece;
    }
    std::size_t avail = static_cast<std::size_t>(in.end - in.at);
    std::size_t room = cap - stored;
    std::size_t look = avail < room ? avail : room;
    const char* esc = static_cast<const char*>(std::memchr(in.at, ESC, look));
    std::size_t take = esc ? static_cast<std::size_t>(esc - in.at) : look;
    bool whole = esc || take == room;  // the piece ends here
    if (whole && stored == 0) {
      piece.n = take;
      piece.kept = kept_in_block(in, in.at, take);
    } else {
      std::memcpy(buffer + stored, in.at, take);
      stored += take;
      piece.n = stored;
      if (whole) piece.kept = kept_in_copy(buffer, stored, cap);
    }
    in.at += take + (esc ? 1 : 0);
    if (whole) {
      piece.last = esc != nullptr;
      return piece;
    }
  }
}

void close_input(InputReader& in) {
  if (in.file) std::fclose(in.file);
  in.file = nullptr;
}

}  // namespace zux
