// ansilove's drawing of ANSI art, the picture that rip2png's drawings of zux's output are
// measured against. It runs the ansilove program (Debian package ansilove).
#pragma once

#include <filesystem>
#include <string>

#include "rip2png/rgb_image.h"

namespace zux::bench {

// Whether the ansilove program is on the PATH.
bool have_ansilove();

// ansilove's drawing of `art` with its 8 by 8 font (-f 80x50, 8-pixel cells), `columns` wide
// and, with `ice`, blink as a bright background: ansilove reads the SAUCE record only when
// told to, so the caller says what it holds. The PNG goes to `png` and is read into `image`;
// false, with `error`, when ansilove fails or its PNG cannot be read.
bool ansilove_png(const std::filesystem::path& art, int columns, bool ice,
                  const std::filesystem::path& png, rip2png::RgbImage& image, std::string& error);

}  // namespace zux::bench
