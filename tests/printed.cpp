#include "tests/printed.h"

#include <unistd.h>

#include <cstdio>

namespace zux {

// Both streams are written out before and after, so that nothing buffered goes elsewhere.
static void flush_both() {
  std::fflush(stdout);
  std::fflush(stderr);
}

std::string printed_by(int fd, const std::function<void()>& run) {
  std::FILE* scratch = std::tmpfile();
  if (!scratch) return "(no scratch file for what the program prints)";
  flush_both();
  int saved = ::dup(fd);
  ::dup2(::fileno(scratch), fd);
  run();
  flush_both();
  ::dup2(saved, fd);
  ::close(saved);
  std::rewind(scratch);
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, scratch)) > 0;) text.append(chunk, n);
  std::fclose(scratch);
  return text;
}

}  // namespace zux
