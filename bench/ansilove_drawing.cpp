/*
 * Builds a shell command for the ansilove program, runs it and loads the PNG it wrote.
 */
#include "bench/ansilove_drawing.h"

#include <cstdlib>

#include "rip2png/png_file.h"

namespace zux::bench {

static std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one and
  // reopens: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool have_ansilove() {
  return std::system("command -v ansilove >/dev/null 2>&1") == 0;
}

bool ansilove_png(const std::filesystem::path& art, int columns, bool ice,
                  const std::filesystem::path& png, rip2png::RgbImage& image, std::string& error) {
  std::string command = "ansilove -q -f 80x50 -b 8 -c " + std::to_string(columns);
  if (ice) command += " -i";
  command +=
      " -o " + shell_quoted(png.string()) + " " + shell_quoted(art.string()) + " >/dev/null 2>&1";
  // A nonzero status returns here, before an older file at `png` could be loaded as this drawing.
  if (std::system(command.c_str()) != 0) {
    error = "ansilove failed: " + command;
    return false;
  }
  return rip2png::load_png(png.c_str(), image, error);
}

}  // namespace zux::bench
