// Files that are plainly of another format than the art and RIP files the programs read, by the
// bytes they begin with. Read as text, their bytes would be drawn as glyphs: ansiflat and the
// web page refuse them as no ANSI art, rip2png as no RIP file.
#pragma once

#include <string_view>

namespace zux {

struct Signature {
  const char* what;  // as a message names the format: "a PNG image"
  std::string_view magic;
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
};

// What of OTHER_FORMATS bytes beginning with `head` are, or "" for none; either way a view of
// a string that ends with a NUL.
constexpr std::string_view other_format(std::string_view head) {
  for (const Signature& s : OTHER_FORMATS) {
    if (head.starts_with(s.magic)) return s.what;
  }
  return "";
}

}  // namespace zux
