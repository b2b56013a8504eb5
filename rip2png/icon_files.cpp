/*
 * Loads a folder's icon and scene files whole into a map keyed by the name in capitals, the
 * spelling put_icon looks up.
 */
#include "rip2png/icon_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "rip2png/render.h"

namespace zux::rip2png {

std::string read_icon_folder(const std::string& dir, std::map<std::string, std::string>& files) {
  std::error_code error;
  std::filesystem::directory_iterator entries(dir, error);
  if (error) return dir + ": " + error.message();
  for (const std::filesystem::directory_entry& entry : entries) {
    // The empty extension adds no suffix; names that differ only in case share a key, so the one
    // listed later replaces the other.
    std::string name = icon_folder_name(entry.path().filename().string(), "");
    if (!entry.is_regular_file(error) || !(name.ends_with(".ICN") || name.ends_with(".RIP"))) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    files[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return "";
}

}  // namespace zux::rip2png
