// Inputs and checks for the stress run, streamed so that no size is ever held whole.
//
//   zux_stress gen art BYTES SEED COUNT_FILE  art: colours, moves, text, line ends; the number
//                                             of text letters that must be drawn goes to
//                                             COUNT_FILE
//   zux_stress gen segments BYTES SEED        segments that all have a command letter, with
//                                             random bodies (NUL, CR, LF, high bytes) of up
//                                             to 200,000 bytes
//   zux_stress gen random BYTES SEED          random bytes
//   zux_stress gen long BYTES                 ESC [ m and BYTES letters, one segment
//   zux_stress gen esc BYTES                  ESC bytes only
//   zux_stress check [--trailer]              reads a RIP file on stdin: the header, CR LF line
//                                             ends, the trailer; prints its size and the
//                                             count of art text letters in it
//   zux_stress expect FILE                    the status the input rules give FILE, with the
//                                             number of the segment that fails
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ansi/ansi.h"
#include "rip/rip.h"

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr unsigned char CR = 0x0D;
constexpr unsigned char SUB = 0x1A;

// Letters that no RIP command, number or header holds, so every one in a RIP file is text.
constexpr char TEXT_LETTERS[] = "abdefghijklmnopqrstuvxyz ";

struct Rng {
  uint64_t state = 0;
};

uint64_t next(Rng& r) {
  uint64_t z = (r.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t below(Rng& r, uint64_t n) {
  return next(r) % n;
}

// Buffered output that stops exactly after `limit` bytes.
struct Out {
  uint64_t limit = 0;
  uint64_t written = 0;
  std::size_t used = 0;
  char buf[1 << 16];
};

void flush(Out& o) {
  if (std::fwrite(o.buf, 1, o.used, stdout) != o.used) std::exit(1);
  o.used = 0;
}

bool full(const Out& o) {
  return o.written >= o.limit;
}

uint64_t room(const Out& o) {
  return o.limit - o.written;
}

// Room enough for a segment's escape sequence, so that the last one is never cut before its
// command letter; the end is filled with text.
constexpr uint64_t SEGMENT_ROOM = 32;

// Returns false once the limit is reached and the byte was not written.
bool put(Out& o, char c) {
  if (full(o)) return false;
  if (o.used == sizeof o.buf) flush(o);
  o.buf[o.used++] = c;
  ++o.written;
  return true;
}

void put_text(Out& o, const char* s) {
  while (*s && put(o, *s)) ++s;
}

// One art segment; returns the text letters it adds that the converter draws.
uint64_t art_segment(Out& o, Rng& r) {
  static const char* const places[] = {"A", "B", "C", "D", "H", "f", "u", "m"};
  static const char* const drops[] = {"J", "K", "s"};
  std::string seq = "\x1b[";
  bool places_text = below(r, 10) != 0;
  uint64_t kind = below(r, 4);
  if (!places_text) {
    seq += drops[below(r, 3)];
  } else if (kind == 0) {
    seq += std::to_string(below(r, 2)) + ";" + std::to_string(30 + below(r, 8)) + ";" +
           std::to_string(40 + below(r, 8)) + "m";
  } else if (kind == 1) {
    seq += std::to_string(1 + below(r, 52)) + ";" + std::to_string(1 + below(r, 80)) + "H";
  } else {
    seq += std::to_string(below(r, 90)) + places[below(r, 8)];
  }
  put_text(o, seq.c_str());
  uint64_t letters = 0;
  uint64_t len = below(r, 70);
  for (uint64_t i = 0; i < len; ++i) {
    bool line_end = below(r, 40) == 0;
    char c = line_end ? '\n' : TEXT_LETTERS[below(r, sizeof TEXT_LETTERS - 1)];
    if (!put(o, c)) break;
    if (!line_end && places_text) ++letters;
  }
  return letters;
}

// A segment whose command letter follows its first byte, then a random body.
void random_segment(Out& o, Rng& r) {
  static const char finals[] = "ABCDHJKfmsu=";
  put(o, static_cast<char>(ESC));
  put(o, '[');
  uint64_t params = below(r, 8);
  for (uint64_t i = 0; i < params; ++i) put(o, "0123456789;-"[below(r, 12)]);
  put(o, finals[below(r, 12)]);
  uint64_t len = below(r, 20) == 0 ? below(r, 200000) : below(r, 100);
  for (uint64_t i = 0; i < len; ++i) {
    unsigned char b = static_cast<unsigned char>(below(r, 256));
    if (b == ESC || b == SUB) b = 'x';
    if (!put(o, static_cast<char>(b))) return;
  }
}

uint64_t number(const char* s) {
  return std::strtoull(s, nullptr, 10);
}

int generate(int argc, char** argv) {
  if (argc < 4) return 2;
  std::string kind = argv[2];
  auto o = std::make_unique<Out>();  // a 64 KiB buffer, kept off the stack
  o->limit = number(argv[3]);
  Rng r;
  if (argc > 4) r.state = number(argv[4]);
  if (kind == "art") {
    if (argc != 6) return 2;
    uint64_t letters = 0;
    while (room(*o) >= SEGMENT_ROOM) letters += art_segment(*o, r);
    while (put(*o, '\n')) {
    }
    flush(*o);
    std::FILE* count = std::fopen(argv[5], "w");
    if (!count) return 1;
    std::fprintf(count, "%llu\n", static_cast<unsigned long long>(letters));
    return std::fclose(count) == 0 ? 0 : 1;
  }
  if (kind == "segments") {
    while (room(*o) >= SEGMENT_ROOM) random_segment(*o, r);
    while (put(*o, 'x')) {
    }
  } else if (kind == "random") {
    while (put(*o, static_cast<char>(next(r)))) {
    }
  } else if (kind == "long") {
    o->limit += 3;
    put_text(*o, "\x1b[m");
    while (put(*o, 'q')) {
    }
  } else if (kind == "esc") {
    while (put(*o, static_cast<char>(ESC))) {
    }
  } else {
    return 2;
  }
  flush(*o);
  return 0;
}

// Streams the RIP file through the line-end rule and counts its text letters.
int check(bool want_trailer) {
  const std::size_t header_len = sizeof zux::RIP_HEADER - 1;
  const std::size_t trailer_len = sizeof zux::RIP_TRAILER - 1;
  std::string head, tail;
  uint64_t size = 0, letters = 0;
  int prev = -1;
  int c;
  while ((c = std::getchar()) != EOF) {
    if (c == '\n' && prev != '\r') {
      std::printf("LF without CR at byte %llu\n", static_cast<unsigned long long>(size));
      return 1;
    }
    if (prev == '\r' && c != '\n') {
      std::printf("CR alone at byte %llu\n", static_cast<unsigned long long>(size - 1));
      return 1;
    }
    if (head.size() < header_len) head += static_cast<char>(c);
    tail += static_cast<char>(c);
    if (tail.size() > trailer_len) tail.erase(0, 1);
    if (c != 0 && std::strchr(TEXT_LETTERS, c)) ++letters;
    prev = c;
    ++size;
  }
  if (prev == '\r') {
    std::printf("CR alone at the end\n");
    return 1;
  }
  if (head != zux::RIP_HEADER) {
    std::printf("no header\n");
    return 1;
  }
  if (want_trailer && tail != zux::RIP_TRAILER) {
    std::printf("no trailer\n");
    return 1;
  }
  std::printf("rip_bytes=%llu text_letters=%llu\n", static_cast<unsigned long long>(size),
              static_cast<unsigned long long>(letters));
  return 0;
}

// The input rules, with none of the converter's code: CR dropped, the first SUB ends the
// input, the first byte unread, the rest cut at every ESC into segments, each held 65,536
// bytes at a time, a NUL ending what is converted. A segment whose converted part is not empty
// and has no command letter after its first byte is the parse error.
int expect(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 1;
  bool started = false;  // the first byte was dropped
  uint64_t segment = 0;
  std::size_t pos = 0;      // bytes of the segment so far
  std::size_t seg_len = 0;  // bytes converted: those of the first piece before a NUL
  bool cut = false;
  bool has_letter = false;
  auto fails = [&]() { return started && seg_len > 0 && !has_letter; };
  int c;
  while ((c = std::fgetc(f)) != EOF && c != SUB) {
    if (c == CR) continue;
    if (!started) {
      started = true;
      segment = 1;
      continue;
    }
    if (c == ESC) {
      if (fails()) break;
      ++segment;
      pos = seg_len = 0;
      cut = has_letter = false;
      continue;
    }
    if (pos < zux::SEGMENT_MAX && !cut) {
      if (c == 0) {
        cut = true;
      } else {
        if (pos > 0 && std::strchr("ABCDHJKfmsu=", c)) has_letter = true;
        ++seg_len;
      }
    }
    ++pos;
  }
  std::fclose(f);
  if (fails()) {
    std::printf("3 %llu\n", static_cast<unsigned long long>(segment));
  } else {
    std::printf("0\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "gen") return generate(argc, argv);
  if (mode == "check") return check(argc > 2 && std::string(argv[2]) == "--trailer");
  if (mode == "expect" && argc == 3) return expect(argv[2]);
  std::fprintf(stderr, "usage: zux_stress gen|check|expect ...\n");
  return 2;
}
