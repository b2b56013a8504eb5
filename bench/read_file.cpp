/*
 * Copies a file's bytes into a string through its stream buffer, in binary mode so that line ends
 * stay untranslated.
 */
#include "bench/read_file.h"

#include <fstream>
#include <sstream>

namespace zux::bench {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace zux::bench
