// The promises ansiflat keeps whatever bytes it is given, checked by its fuzz target and by the
// replay of saved inputs.
#pragma once

#include <string>
#include <string_view>

namespace zux::flat {

// Flattens the input in memory, with a width and a first row picked by its size now and then,
// and returns what broke, or an empty string when nothing did: the flattening ends with status
// 0, its art keeps to the subset zux draws exactly (subset_fault), zux draws it as the window
// the flattener kept, and the same from rip2png's hostile start as from its clean one
// (drawing_fault), flattening it again, read with iCE colours, changes nothing, and every
// menu hotkey found lies on the screen and gets a mouse field or is named as one that cannot
// have one.
std::string flattening_fault(std::string_view input);

}  // namespace zux::flat
