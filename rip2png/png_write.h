// Writes a picture of the screen as a 16-colour palette PNG.
#pragma once

#include <string>

#include "picture.h"

namespace zux::preview {

// False when the file cannot be written; `error` then says why.
bool write_png(const Picture& picture, const char* path, std::string& error);

}  // namespace zux::preview
