// OTHER_FORMATS: the signatures of common file formats that are neither ANSI art nor RIP files,
// and of the two that are no art: a RIP file, and an empty file. Read as text, such a file's
// bytes would be drawn as glyphs, so ansiflat and the web page refuse it as not ANSI art, and
// rip2png, which reads RIP files and says itself why an empty file draws nothing, the others
// as not a RIP file.
#pragma once

#include <string_view>

namespace zux {

// Who reads a file: an art reader (ansiflat, the web page) or rip2png.
enum Reader : unsigned char { ART_READER, RIP_READER };

struct Signature {
  const char* what;        // the format's name as a message says it: "a PNG image"
  std::string_view magic;  // the bytes that every file of the format starts with
  bool whole = false;      // the bytes are exactly `magic`, not only begin with it
  bool art_only = false;   // rip2png reads it: only art readers refuse it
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
    // command, on a line begun with `!` or, in files of some paint programs, with SOH.
    {"a RIP file", "!|", false, true},
    {"a RIP file", "\x01|", false, true},
    {"an empty file", "", true, true},
};

// Returns the name (Signature::what) of the format in OTHER_FORMATS, for `reader`, whose
// signature starts `head`, or an empty string when none does. Both are string literals, so
// the view can be handed on as a NUL-terminated string. A `head` that is not the whole input
// holds at least one byte.
constexpr std::string_view other_format(std::string_view head, Reader reader) {
  for (const Signature& s : OTHER_FORMATS) {
    if (s.art_only && reader != ART_READER) continue;
    if (s.whole ? head == s.magic : head.starts_with(s.magic)) return s.what;
  }
  return "";
}

}  // namespace zux
