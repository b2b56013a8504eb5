/*
 * Compares paths by asking the file system first, then by a normalised spelling.
 */
#include "base/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace zux {

namespace fs = std::filesystem;

std::string path_key(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  fs::path resolved = fs::weakly_canonical(absolute, error);
  // If links cannot be resolved, dots are still removed by text alone.
  return name_key((error ? absolute.lexically_normal() : resolved).string());
}

std::string name_key(std::string name) {
#ifdef _WIN32
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
  return name;
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  // equivalent returns false on an error, such as a missing file, so the keys then decide.
  return fs::equivalent(a, b, error) || path_key(a) == path_key(b);
}

}  // namespace zux
