// An input read the way the command line reads a file: the SAUCE record from its last bytes
// first, then the art in pieces of `piece_size` bytes, twice: to look at its encoding, then
// to flatten it.
#pragma once

#include <algorithm>
#include <string_view>

#include "flatten/flatten.h"

namespace zux::flat {

inline Flattening read_in_pieces(std::string_view input, std::size_t piece_size,
                                 const FlatOptions& options = {}) {
  Flattening f;
  begin_flattening(f, input.substr(input.size() - std::min(input.size(), SAUCE_TAIL)), input.size(),
                   options);
  for (std::size_t at = 0; at < input.size(); at += piece_size) {
    look_at_piece(f, input.substr(at, piece_size));
  }
  start_reading(f);
  do {
    for (std::size_t at = 0; at < input.size(); at += piece_size) {
      flatten_piece(f, input.substr(at, piece_size));
    }
  } while (read_again(f));
  return f;
}

}  // namespace zux::flat
