// The CP437 byte of each Unicode character that has one, for art saved as UTF-8. The table is
// made at build time from iconv's CP437 (cp437_table.cmake); bytes below 0x80 are ASCII.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zux::flat {

struct Cp437Character {
  char32_t character = 0;
  uint8_t byte = 0;
};

constexpr std::size_t CP437_HIGH_BYTES = 128;

// The characters of the bytes 0x80..0xFF, in the order of the characters.
extern const Cp437Character CP437_CHARACTERS[CP437_HIGH_BYTES];

// The CP437 blocks, which flattening exchanges for their complements and which box a menu's
// keys ("▐Q▌uit").
constexpr uint8_t FULL_BLOCK = 0xDB;
constexpr uint8_t LOWER_HALF = 0xDC;
constexpr uint8_t LEFT_HALF = 0xDD;
constexpr uint8_t RIGHT_HALF = 0xDE;
constexpr uint8_t UPPER_HALF = 0xDF;

}  // namespace zux::flat
