// OTHER_FORMATS: the signatures of common file formats that are neither ANSI art nor RIP files.
// Read as text, such a file's bytes would be drawn as glyphs, so ansiflat and the web page
// refuse it as not ANSI art, and rip2png as not a RIP file.
#pragma once

#include <string_view>

namespace zux {

struct Signature {
  const char* what;        // the format's name as a message says it: "a PNG image"
  std::string_view magic;  // the bytes that every file of the format starts with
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

// Returns the name (Signature::what) of the format in OTHER_FORMATS whose signature starts
// `head`, or an empty string when none does. Both are string literals, so the view can be
// handed on as a NUL-terminated string.
constexpr std::string_view other_format(std::string_view head) {
  for (const Signature& s : OTHER_FORMATS) {
    if (head.starts_with(s.magic)) return s.what;
  }
  return "";
}

}  // namespace zux
