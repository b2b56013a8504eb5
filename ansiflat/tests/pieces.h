// An input read the way the command line reads a file: the SAUCE record from its last bytes
// first, then the art in pieces of `piece_size` bytes, twice: to look at its encoding, then
// to flatten it.
#pragma once

#include <algorithm>
#include <string_view>

#include "ansiflat/stages.h"

namespace zux::flat {

inline Flattening read_in_pieces(std::string_view input, std::size_t piece_size,
                                 const FlatOptions& options = {}) {
  Flattening f;
  begin_flattening(f, input.substr(input.size() - std::min(input.size(), SAUCE_TAIL)), input.size(),
                   options);
  for (auto use : {look_at_piece, flatten_piece}) {
    for (std::size_t at = 0; at < input.size(); at += piece_size) {
      use(f, input.substr(at, piece_size));
    }
    if (use == look_at_piece) start_reading(f);
  }
  return f;
}

// The terminal after reading the whole input in one piece.
inline Terminal read_art(std::string_view input, const FlatOptions& options = {}) {
  return read_in_pieces(input, std::max<std::size_t>(input.size(), 1), options).terminal;
}

}  // namespace zux::flat
