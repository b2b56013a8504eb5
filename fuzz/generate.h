// Generated inputs for the benchmark, the stress run and the tests: synthetic art and hostile
// byte streams. The same kind, size and seed give the same bytes on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zux {

enum class InputKind {
  art,       // screens of 80-column rows: colour changes, cursor moves, blocks and lettering
  segments,  // segments that all have a command letter, with random bodies of up to 200,000
             // bytes (NUL, CR, LF, high bytes; no ESC, no SUB)
  random,    // random bytes
  long_run,  // ESC [ m and a single segment of full blocks
  escapes,   // ESC bytes only
};

// The kind a name on a command line stands for; false when there is none of that name.
bool input_kind_named(std::string_view name, InputKind& kind);

// Whether the generator knows how many glyphs of the kind the converter must draw: for art,
// long_run and escapes, not for the random kinds.
bool counts_glyphs(InputKind kind);

// Hands exactly `bytes` bytes of the kind to `write`, a piece at a time, and returns how many
// of them are glyphs the converter must draw (where counts_glyphs): the bytes from 0x80 up in
// text that a command places. No RIP command, number or header holds such a byte, so the same
// count must be found in the RIP file.
uint64_t generate_input(InputKind kind, uint64_t bytes, uint64_t seed,
                        const std::function<void(std::string_view)>& write);

// The same, held whole.
std::string generated_input(InputKind kind, uint64_t bytes, uint64_t seed);

}  // namespace zux
