// The ground floor of the converter: the error codes that every layer returns, Span for the
// bytes handed down the layers, and Sink for where the output bytes go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zux {

// Error codes; 0 is success. The exit status is the code's low byte, so ERR_FATAL exits 255.
constexpr int16_t ERR_FATAL = -1;
constexpr int16_t ERR_FILE = 1;
constexpr int16_t ERR_ARGS = 2;
constexpr int16_t ERR_PARSE = 3;
constexpr int16_t ERR_MEMORY = 4;
constexpr int16_t ERR_PIXEL = 5;

// Span: `n` bytes to convert at `bytes`, where they lie, and `spare` bytes after them that may
// be read though they are not converted. The text writer reads a text in whole words, the last
// of which reaches past its end, rather than loop over its bytes, whose number varies from run
// to run; with less than its words to read it goes byte by byte. A span cut from another
// keeps its spare bytes when it ends where the other ends. The writers of a text run take it
// by reference, where the command holds it: passed by value, its three words go through the
// stack on every run.
struct Span {
  const char* bytes = "";
  std::size_t n = 0;
  std::size_t spare = 0;
};

// Where bytes go: an open file, or a string when a conversion runs in memory.
struct Sink {
  std::FILE* file = nullptr;
  std::string* memory = nullptr;
};

// Writes the bytes to the sink; returns 0, or ERR_FILE when its file did not take every byte.
int16_t sink_write(const Sink& sink, const char* bytes, std::size_t n);
inline int16_t sink_write(const Sink& sink, std::string_view text) {
  return sink_write(sink, text.data(), text.size());
}

}  // namespace zux
