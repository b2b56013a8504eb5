// Windows only: std::filesystem reads the programs' UTF-8 file names as UTF-8.
//
// The programs' manifest (base/utf8.manifest) makes UTF-8 the code page of the process, so
// the command line, fopen and the wildcards that the C runtime expands all take names in any
// language as UTF-8. std::filesystem::path keeps a name in UTF-16 and converts a char string
// with the C runtime's mbrtowc, which in this toolchain's runtime (msvcrt) reads one byte as
// one character and turns 日本語.ANS into a name that does not exist. The programs are linked
// with --wrap=mbrtowc (cmake/windows.cmake), so that the conversion comes here: UTF-8 when the
// code page is UTF-8, and the runtime's own conversion on a Windows that ignored the manifest.
// Nothing of the converter converts characters; only std::filesystem calls mbrtowc.
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "base/utf8.h"

extern "C" std::size_t __real_mbrtowc(wchar_t* wide, const char* bytes, std::size_t n,
                                      std::mbstate_t* state);

namespace {

constexpr std::size_t INVALID = static_cast<std::size_t>(-1);
constexpr std::size_t INCOMPLETE = static_cast<std::size_t>(-2);
// A character beyond U+FFFF is two UTF-16 units: the first is given for the first three bytes
// of its four, the second, kept in the state meanwhile, for the fourth.
constexpr std::size_t BEFORE_SECOND_UNIT = 3;

static_assert(sizeof(std::mbstate_t) >= sizeof(wchar_t));

// Whether code point `c` of a sequence of `length` bytes is a character written in its
// shortest form: no surrogate, nothing beyond U+10FFFF.
bool well_formed(char32_t c, std::size_t length) {
  if (length == 3) return c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
  if (length == 4) return c >= 0x10000 && c <= 0x10FFFF;
  return true;
}

// The character at `bytes` into `c`: its length, INCOMPLETE or INVALID.
std::size_t decode(const unsigned char* bytes, std::size_t n, char32_t& c) {
  std::size_t length = zux::utf8_length(bytes[0]);
  if (length == 0) return INVALID;
  c = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= n) return INCOMPLETE;
    if ((bytes[i] & 0xC0) != 0x80) return INVALID;
    c = (c << 6) | (bytes[i] & 0x3F);
  }
  return well_formed(c, length) ? length : INVALID;
}

wchar_t held_unit(const std::mbstate_t& state) {
  wchar_t unit = 0;
  std::memcpy(&unit, &state, sizeof unit);
  return unit;
}

void hold_unit(std::mbstate_t& state, wchar_t unit) {
  std::memset(&state, 0, sizeof state);
  std::memcpy(&state, &unit, sizeof unit);
}

// mbrtowc for UTF-8 bytes and UTF-16 characters, as the C standard has it.
std::size_t utf8_to_utf16(wchar_t* wide, const char* bytes, std::size_t n, std::mbstate_t& state) {
  if (!bytes) {
    hold_unit(state, 0);
    return 0;
  }
  if (n == 0) return INCOMPLETE;
  wchar_t out = held_unit(state);
  std::size_t used = 1;
  char32_t c = 0;
  if (out == 0) {
    used = decode(reinterpret_cast<const unsigned char*>(bytes), n, c);
    if (used == INVALID) errno = EILSEQ;
    if (used == INVALID || used == INCOMPLETE) return used;
    out = static_cast<wchar_t>(c);
  }
  hold_unit(state, 0);
  if (c >= 0x10000) {
    out = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    hold_unit(state, static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    used = BEFORE_SECOND_UNIT;
  }
  if (wide) *wide = out;
  return out == 0 ? 0 : used;
}

}  // namespace

extern "C" std::size_t __wrap_mbrtowc(wchar_t* wide, const char* bytes, std::size_t n,
                                      std::mbstate_t* state) {
  if (GetACP() != CP_UTF8) return __real_mbrtowc(wide, bytes, n, state);
  static std::mbstate_t own_state{};
  return utf8_to_utf16(wide, bytes, n, state ? *state : own_state);
}
