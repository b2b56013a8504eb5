#include "folder/wildcards.h"

#ifdef _WIN32
// mingw-w64's start-up code reads _dowildcard: when it is not 0, the C runtime expands each
// argument holding * or ? into the names of the files it matches, in the folder it names,
// case-blind, before main is called. A pattern that matches nothing is passed on as typed.
extern "C" {
int _dowildcard = -1;
}
#endif

namespace zux::flat {

bool has_wildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace zux::flat
