#include "fuzz/generate.h"

#include <cstring>
#include <vector>

namespace zux {

namespace {

constexpr char ESC = 0x1B;
constexpr char SUB = 0x1A;
constexpr char FULL_BLOCK = '\xDB';

// splitmix64: small, fast and the same everywhere, unlike the standard distributions.
struct Rng {
  uint64_t state = 0;
};

uint64_t next(Rng& r) {
  uint64_t z = (r.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A number in 0..n-1.
int below(Rng& r, int n) {
  return static_cast<int>(next(r) % static_cast<uint64_t>(n));
}

// Bytes on their way to the writer, in pieces, stopping exactly at the size asked for.
struct Output {
  const std::function<void(std::string_view)>* write = nullptr;
  uint64_t room = 0;
  std::string piece;
};

constexpr std::size_t PIECE = 1 << 16;

void flush(Output& o) {
  if (!o.piece.empty()) (*o.write)(o.piece);
  o.piece.clear();
}

// False once the size is reached and the byte was not taken.
bool put(Output& o, char c) {
  if (o.room == 0) return false;
  o.piece += c;
  --o.room;
  if (o.piece.size() == PIECE) flush(o);
  return true;
}

// Takes as much of the bytes as there is room for.
void put_bytes(Output& o, std::string_view bytes) {
  for (char c : bytes)
    if (!put(o, c)) return;
}

bool is_glyph(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

// --- Art ---

// The shades, blocks and half blocks of code page 437 that most art is drawn with, and
// spaces; letters and punctuation, the backslash, bar and exclamation mark among them.
const char BLOCKS[] = "\xB0\xB1\xB2\xDB\xDB\xDB\xDC\xDC\xDD\xDE\xDF\xDF\xFE      ";
const char LETTERS[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;-_/\\|!()";

// The commands whose text is dropped, not drawn.
const char DROPPING[] = "JKs=";

// One screen as it is built, with the glyphs drawn so far.
struct Screen {
  std::string bytes;
  bool places = true;  // the segment being written places its text
  uint64_t drawn = 0;
};

void put_escape(Screen& s, const std::string& body) {
  s.bytes += ESC;
  s.bytes += '[';
  s.bytes += body;
  s.places = std::strchr(DROPPING, body.back()) == nullptr;
}

void put_text(Screen& s, char c) {
  s.bytes += c;
  if (s.places && is_glyph(c)) ++s.drawn;
}

// Mostly blocks, one run in four a piece of lettering.
void put_glyphs(Rng& r, Screen& s, int n) {
  bool lettering = below(r, 4) == 0;
  const char* set = lettering ? LETTERS : BLOCKS;
  int size = lettering ? sizeof LETTERS - 1 : sizeof BLOCKS - 1;
  for (int i = 0; i < n; ++i) put_text(s, set[below(r, size)]);
}

// One of the colour changes art uses: a reset, a bright foreground, a background, or all.
void put_colour(Rng& r, Screen& s) {
  std::string fg = std::to_string(30 + below(r, 8));
  std::string bg = std::to_string(40 + below(r, 8));
  switch (below(r, 5)) {
    case 0: put_escape(s, "0m"); break;
    case 1: put_escape(s, "1;" + fg + "m"); break;
    case 2: put_escape(s, bg + "m"); break;
    case 3: put_escape(s, bg + ";" + fg + "m"); break;
    default: put_escape(s, "0;1;" + bg + ";" + fg + "m"); break;
  }
}

// One row: runs of glyphs between colour changes and forward moves, ended by CR LF.
void put_row(Rng& r, Screen& s) {
  int col = 0;
  while (col < 80) {
    int roll = below(r, 10);
    if (roll < 4) {
      put_colour(r, s);
    } else if (roll < 5) {
      int n = 1 + below(r, 12);
      put_escape(s, std::to_string(n) + "C");
      col += n;
    }
    int n = 1 + below(r, 12);
    if (n > 80 - col) n = 80 - col;
    if (n > 0) put_glyphs(r, s, n);
    col += n;
  }
  s.bytes += "\r\n";
}

struct RowEnd {
  std::size_t end = 0;  // bytes of the screen up to and with the row's LF
  uint64_t drawn = 0;
};

// One screen: cleared or not, placed rows, saved and restored positions, erased line ends.
std::vector<RowEnd> put_screen(Rng& r, Screen& s) {
  std::vector<RowEnd> rows;
  if (below(r, 4) == 0) put_escape(s, "2J");
  for (int row = 1; row <= 25; ++row) {
    switch (below(r, 16)) {
      case 0:
        put_escape(s, std::to_string(row) + ";" + std::to_string(1 + below(r, 8)) + "H");
        break;
      case 1: put_escape(s, "s"); break;
      case 2: put_escape(s, "u"); break;
      case 3: put_escape(s, "K"); break;
      case 4: put_escape(s, std::to_string(1 + below(r, 3)) + "A"); break;
      case 5: put_escape(s, "B"); break;
      case 6: put_escape(s, std::to_string(1 + below(r, 5)) + "D"); break;
      default: break;
    }
    put_row(r, s);
    rows.push_back({s.bytes.size(), s.drawn});
  }
  return rows;
}

// The file opens with a colour reset, so that the byte the converter never looks at is its
// ESC. The last screen is cut after its last whole row that fits, so no escape is left
// unfinished, and filled up with spaces.
uint64_t art(Output& o, Rng& r) {
  Screen s;
  put_escape(s, "0m");
  uint64_t drawn = 0;
  while (o.room > 0) {
    std::vector<RowEnd> rows = put_screen(r, s);
    if (s.bytes.size() > o.room) {
      RowEnd kept;
      for (const RowEnd& row : rows)
        if (row.end <= o.room) kept = row;
      s.bytes.resize(kept.end);
      s.drawn = kept.drawn;
      s.bytes.resize(o.room, ' ');
    }
    put_bytes(o, s.bytes);
    drawn += s.drawn;
    bool places = s.places;  // the last segment goes on into the next screen
    s = Screen{};
    s.places = places;
  }
  return drawn;
}

// --- Hostile streams ---

// Room enough for a segment's escape sequence, so that the last one is never cut before its
// command letter; the end is filled with text.
constexpr uint64_t SEGMENT_ROOM = 32;

// A segment whose command letter follows its first byte, then a random body.
void random_segment(Output& o, Rng& r) {
  static const char finals[] = "ABCDHJKfmsu=";
  put(o, ESC);
  put(o, '[');
  int params = below(r, 8);
  for (int i = 0; i < params; ++i) put(o, "0123456789;-"[below(r, 12)]);
  put(o, finals[below(r, 12)]);
  int len = below(r, 20) == 0 ? below(r, 200000) : below(r, 100);
  for (int i = 0; i < len; ++i) {
    char b = static_cast<char>(below(r, 256));
    if (b == ESC || b == SUB) b = 'x';
    if (!put(o, b)) return;
  }
}

uint64_t generate_into(Output& o, InputKind kind, Rng& r) {
  switch (kind) {
    case InputKind::art: return art(o, r);
    case InputKind::segments:
      while (o.room >= SEGMENT_ROOM) random_segment(o, r);
      while (put(o, 'x')) {
      }
      return 0;
    case InputKind::random:
      while (put(o, static_cast<char>(next(r)))) {
      }
      return 0;
    case InputKind::long_run: {
      put_bytes(o, "\x1b[m");
      uint64_t drawn = o.room;
      while (put(o, FULL_BLOCK)) {
      }
      return drawn;
    }
    case InputKind::escapes:
      while (put(o, ESC)) {
      }
      return 0;
  }
  return 0;
}

}  // namespace

bool input_kind_named(std::string_view name, InputKind& kind) {
  static const struct {
    const char* name;
    InputKind kind;
  } kinds[] = {{"art", InputKind::art},
               {"segments", InputKind::segments},
               {"random", InputKind::random},
               {"long", InputKind::long_run},
               {"escapes", InputKind::escapes}};
  for (const auto& k : kinds) {
    if (name == k.name) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

bool counts_glyphs(InputKind kind) {
  return kind != InputKind::segments && kind != InputKind::random;
}

uint64_t generate_input(InputKind kind, uint64_t bytes, uint64_t seed,
                        const std::function<void(std::string_view)>& write) {
  Output o;
  o.write = &write;
  o.room = bytes;
  o.piece.reserve(PIECE);
  Rng r;
  r.state = seed;
  uint64_t drawn = generate_into(o, kind, r);
  flush(o);
  return drawn;
}

std::string generated_input(InputKind kind, uint64_t bytes, uint64_t seed) {
  std::string all;
  generate_input(kind, bytes, seed, [&](std::string_view piece) { all += piece; });
  return all;
}

}  // namespace zux
