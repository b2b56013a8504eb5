// What makes bytes no RIP file that can be drawn, beyond another format's signature
// (base/formats.h): no RIP command at all.
#pragma once

#include <string>
#include <string_view>

#include "rip2png/render.h"

namespace zux::rip2png {

// Why the drawn bytes give no picture, or "" when they held a RIP command.
std::string nothing_to_draw(std::string_view bytes, const RenderReport& report);

}  // namespace zux::rip2png
