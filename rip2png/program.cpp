#include "program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "png_write.h"
#include "render.h"

namespace zux::preview {

// False with errno set when the file cannot be opened or read (a directory, say).
static bool read_file(const char* path, std::string& bytes) {
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return false;
  char chunk[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, n);
  bool ok = !std::ferror(in);
  int saved = errno;
  std::fclose(in);
  errno = saved;
  return ok;
}

int run_rip2png(int argc, const char* const* argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rip2png IN.RIP OUT.png\n");
    return 2;
  }
  std::string bytes;
  if (!read_file(argv[1], bytes)) {
    std::fprintf(stderr, "rip2png: cannot read %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  Renderer renderer;
  render_rip(renderer, bytes);
  std::fprintf(stderr, "rip2png: %s: %s\n", argv[1], summarize(renderer.report).c_str());
  std::string error;
  if (!write_png(renderer.screen, argv[2], error)) {
    std::fprintf(stderr, "rip2png: cannot write %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace zux::preview
