// Files that are plainly of another format than the art and RIP files the programs read, by the
// bytes they begin with. Read as text, their bytes would be drawn as glyphs: ansiflat and the
// web page refuse them as no ANSI art, rip2png as no RIP file. A RIP file, and an empty file,
// are no art either, but rip2png reads the one and says itself why it draws nothing of the
// other.
#pragma once

#include <string_view>

namespace zux {

// Who reads a file: an art reader (ansiflat, the web page) or rip2png.
enum Reader : unsigned char { ART_READER, RIP_READER };

struct Signature {
  const char* what;  // as a message names the format: "a PNG image"
  std::string_view magic;
  bool whole = false;     // the bytes are exactly `magic`, not only begin with it
  bool art_only = false;  // rip2png reads it: only art readers refuse it
};

constexpr Signature OTHER_FORMATS[] = {
    {"a PNG image", "\x89PNG"},
    {"a GIF image", "GIF8"},
    {"a JPEG image", "\xFF\xD8\xFF"},
    {"a ZIP archive", "PK\x03\x04"},
    {"a gzip file", "\x1F\x8B"},
    {"a PDF document", "%PDF"},
    {"a Windows program", "MZ"},
    {"an ELF program",
     "\x7F"
     "ELF"},
    {"a WebAssembly module", std::string_view("\0asm", 4)},
    // Every RIP file, such as a hand-made menu or one this project wrote, begins with a RIP
    // command.
    {"a RIP file", "!|", false, true},
    {"an empty file", "", true, true},
};

// What of OTHER_FORMATS, for `reader`, bytes beginning with `head` are, or "" for none; either
// way a view of a string that ends with a NUL. A `head` that is not the whole input holds at
// least one byte.
constexpr std::string_view other_format(std::string_view head, Reader reader) {
  for (const Signature& s : OTHER_FORMATS) {
    if (s.art_only && reader != ART_READER) continue;
    if (s.whole ? head == s.magic : head.starts_with(s.magic)) return s.what;
  }
  return "";
}

}  // namespace zux
