// What makes bytes plainly no RIP file that can be drawn: another format's signature, or no RIP
// command at all.
#pragma once

#include <string>
#include <string_view>

#include "rip2png/render.h"

namespace zux::preview {

// The format whose signature starts the bytes ("a PNG image"), or null for none of them.
const char* other_format(std::string_view bytes);

// Why the drawn bytes give no picture, or "" when they held a RIP command.
std::string nothing_to_draw(std::string_view bytes, const RenderReport& report);

}  // namespace zux::preview
