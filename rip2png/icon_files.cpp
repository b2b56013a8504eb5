#include "rip2png/icon_files.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zux::rip2png {

static std::string in_capitals(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string read_icon_files(const std::string& dir, std::map<std::string, std::string>& icons) {
  std::error_code error;
  std::filesystem::directory_iterator files(dir, error);
  if (error) return dir + ": " + error.message();
  for (const std::filesystem::directory_entry& entry : files) {
    std::string name = in_capitals(entry.path().filename().string());
    if (!entry.is_regular_file(error) || !name.ends_with(".ICN")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    icons[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return "";
}

}  // namespace zux::rip2png
