#include "driver/input.h"

#include <cstring>

#include "base/zux.h"
#include "driver/driver.h"

namespace zux {

namespace {

constexpr char ESC = 0x1B;
constexpr char CR = 0x0D;
constexpr char SUB = 0x1A;

// Fetches the next block; false at the end of the input.
bool refill(InputReader& in) {
  if (in.exhausted || !in.file) {
    in.exhausted = true;
    return false;
  }
  std::size_t got = std::fread(in.block, 1, INPUT_BLOCK, in.file);
  if (got == 0) {
    if (std::ferror(in.file)) report_error(ERR_FILE);
    in.exhausted = true;
    return false;
  }
  in.at = in.block;
  in.end = in.block + got;
  return true;
}

}  // namespace

std::size_t collect(InputReader& in, char* out, std::size_t cap, bool& goes_on) {
  std::size_t stored = 0;
  goes_on = false;
  in.ended = false;
  while (stored < cap) {
    if (in.at == in.end && !refill(in)) {
      in.ended = true;
      return stored;
    }
    const char* p = in.at;
    std::size_t room = cap - stored;
    std::size_t avail = static_cast<std::size_t>(in.end - p);
    const char* stop = p + (avail < room ? avail : room);
    const char* run_end = find_any_of(p, stop, ESC, CR, SUB);
    std::memcpy(out + stored, p, static_cast<std::size_t>(run_end - p));
    stored += static_cast<std::size_t>(run_end - p);
    in.at = run_end;
    if (run_end == stop) continue;
    char b = *in.at++;
    if (b == CR) continue;
    if (b == SUB) {
      in.exhausted = true;
      in.at = in.end;
      in.ended = true;
      return stored;
    }
    return stored;  // ESC
  }
  goes_on = true;
  return stored;
}

void close_input(InputReader& in) {
  if (in.file) std::fclose(in.file);
  in.file = nullptr;
}

}  // namespace zux
