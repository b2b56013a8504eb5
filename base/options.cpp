/*
 * Checks an option's value against the kind and range its table row asks for.
 */
#include "base/options.h"

#include <cerrno>
#include <cstdlib>

namespace zux {

namespace {

bool read_number(const char* text, int low, int high, int& number) {
  char* end = nullptr;
  errno = 0;
  long read = std::strtol(text, &end, 10);
  // Refuses overflow (errno, cleared above because strtol never resets it), no digits, and
  // trailing text such as "80x".
  if (errno != 0 || end == text || *end != '\0' || read < low || read > high) return false;
  number = static_cast<int>(read);
  return true;
}

}  // namespace

bool read_value(int takes, int low, int high, OptionValue& value) {
  switch (takes) {
    case TAKES_TEXT: return *value.text != '\0';
    case TAKES_NUMBER: return read_number(value.text, low, high, value.number);
    default: return true;
  }
}

}  // namespace zux
