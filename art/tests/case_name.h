// The name of a row of a test table, for GoogleTest: the row's `name` with every character
// other than a letter or a digit made an underscore.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zux::flat {

template <class Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace zux::flat
