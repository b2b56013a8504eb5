// Art saved as UTF-8: each character is read as the CP437 byte it stands for.
#include <algorithm>
#include <string>

#include "art/art.h"
#include "art/cp437.h"

namespace zux::flat {

namespace {

constexpr unsigned char CONTINUATION_LOW = 0x80;
constexpr unsigned char CONTINUATION_HIGH = 0xBF;
constexpr unsigned char CONTINUATION_BITS = 0x3F;

// Drawn for a character that has no CP437 form.
constexpr char NO_FORM = '?';

// The byte-order mark that editors put at the start of UTF-8 text: it is no character of the
// art, and draws nothing.
constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;

// How a lead byte starts a character: the bits it gives, the bytes that follow and the range
// of the first of them (which excludes overlong forms, surrogates and characters above
// U+10FFFF).
struct Lead {
  unsigned char first = 0;
  unsigned char last = 0;
  unsigned char bits = 0;
  int following = 0;
  unsigned char low = CONTINUATION_LOW;
  unsigned char high = CONTINUATION_HIGH;
};

constexpr Lead LEADS[] = {
    {0xC2, 0xDF, 0x1F, 1}, {0xE0, 0xE0, 0x0F, 2, 0xA0},
    {0xE1, 0xEC, 0x0F, 2}, {0xED, 0xED, 0x0F, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 0x0F, 2}, {0xF0, 0xF0, 0x07, 3, 0x90},
    {0xF1, 0xF3, 0x07, 3}, {0xF4, 0xF4, 0x07, 3, 0x80, 0x8F},
};

bool start_character(Utf8Reader& r, unsigned char byte) {
  for (const Lead& lead : LEADS) {
    if (byte < lead.first || byte > lead.last) continue;
    r.character = byte & lead.bits;
    r.missing = lead.following;
    r.low = lead.low;
    r.high = lead.high;
    return true;
  }
  return false;
}

// Reads one byte; true when it completes a character of more than one byte, in r.character.
bool step(Utf8Reader& r, unsigned char byte) {
  if (r.missing == 0) {
    if (byte >= CONTINUATION_LOW && !start_character(r, byte)) r.valid = false;
    return false;
  }
  if (byte < r.low || byte > r.high) {
    r.valid = false;
    r.missing = 0;
    return false;
  }
  r.character = (r.character << 6) | (byte & CONTINUATION_BITS);
  r.low = CONTINUATION_LOW;
  r.high = CONTINUATION_HIGH;
  return --r.missing == 0;
}

// Counts the character just read by whether it has a CP437 form; its byte, or NO_FORM.
char count_character(Utf8Reader& r) {
  int byte = cp437_byte(r.character);
  ++(byte >= 0 ? r.with_form : r.without_form);
  return byte >= 0 ? static_cast<char>(byte) : NO_FORM;
}

}  // namespace

int cp437_byte(char32_t character) {
  const Cp437Character* end = CP437_CHARACTERS + CP437_HIGH_BYTES;
  const Cp437Character* found = std::lower_bound(
      CP437_CHARACTERS, end, character,
      [](const Cp437Character& c, char32_t wanted) { return c.character < wanted; });
  return found != end && found->character == character ? found->byte : -1;
}

void check_utf8(Utf8Reader& r, std::string_view art) {
  for (std::size_t i = 0; i < art.size() && r.valid; ++i) {
    if (step(r, static_cast<unsigned char>(art[i])) && r.character != BYTE_ORDER_MARK)
      count_character(r);
  }
}

bool reads_as_utf8(const Utf8Reader& r) {
  return r.valid && r.missing == 0 && r.with_form > r.without_form;
}

std::string decode_utf8(Utf8Reader& r, std::string_view art) {
  std::string bytes;
  bytes.reserve(art.size());
  for (char c : art) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (step(r, byte)) {
      if (r.character != BYTE_ORDER_MARK) bytes += count_character(r);
    } else if (byte < CONTINUATION_LOW) {
      bytes += c;
    }
  }
  return bytes;
}

}  // namespace zux::flat
