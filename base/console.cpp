#include "base/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace zux {

#ifdef _WIN32

namespace {

UINT console_code_page = 0;  // the console's own, given back at exit

void give_back_code_page() {
  std::fflush(nullptr);
  SetConsoleOutputCP(console_code_page);
}

bool is_console(DWORD standard_handle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standard_handle), &mode) != 0;
}

// The bytes of a console stream's writes, up to a flush; far more than any message or help text.
constexpr std::size_t CONSOLE_BUFFER = std::size_t{1} << 16;

// The C runtime may write a stream on a console in text mode as characters of its own locale,
// which reads UTF-8 a byte at a time; in binary mode the bytes reach the console as they are,
// and a line feed alone ends a line there. A stream with no buffer may be written a byte a
// write, which cuts a character in pieces that the console shows as two wrong ones, so the
// stream gets a buffer: its text reaches the console at a flush (ansiflat flushes standard
// error after each message and progress line) or at exit.
void write_bytes_as_they_are(std::FILE* stream) {
  _setmode(_fileno(stream), _O_BINARY);
  std::setvbuf(stream, nullptr, _IOFBF, CONSOLE_BUFFER);
}

}  // namespace

void show_utf8_on_console() {
  bool output = is_console(STD_OUTPUT_HANDLE);
  bool error = is_console(STD_ERROR_HANDLE);
  if (!output && !error) return;
  if (output) write_bytes_as_they_are(stdout);
  if (error) write_bytes_as_they_are(stderr);
  console_code_page = GetConsoleOutputCP();
  if (console_code_page == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
  std::atexit(give_back_code_page);
}

#else

void show_utf8_on_console() {}

#endif

}  // namespace zux
