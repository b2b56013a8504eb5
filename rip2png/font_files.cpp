/*
 * Looks in one folder for each stroke font's file and parses it into the face at the same index,
 * gathering missing and rejected files into one message instead of stopping at the first trouble.
 */
#include "rip2png/font_files.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "rip2png/chr_font.h"

namespace zux::rip2png {

// The bytes of the first of the two names that can be read, or false.
static bool read_either(const std::string& dir, const std::string& name, std::string& bytes) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& file : {name + ".CHR", lower + ".chr"}) {
    std::ifstream in(dir + "/" + file, std::ios::binary);
    if (!in) continue;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
  }
  return false;
}

std::string read_font_files(const std::string& dir, Faces& faces) {
  std::string missing;
  std::string bad;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    std::string name = CHR_NAMES[i];
    std::string bytes;
    std::string error;
    if (!read_either(dir, name, bytes)) {
      missing += (missing.empty() ? "" : ", ") + name + ".CHR";
    } else if (!read_chr_font(bytes, faces[i], error)) {
      bad += "; " + name + ".CHR: " + error;
    }
  }
  std::string said;
  if (!missing.empty()) said = "no " + missing;
  // Each entry in bad starts with "; ", which joins it to the missing names; with none missing,
  // substr(2) drops that first separator.
  if (!bad.empty()) said += (said.empty() ? bad.substr(2) : bad);
  if (said.empty()) return "";
  return dir + ": " + said + "; those fonts are drawn with the Hershey fonts";
}

}  // namespace zux::rip2png
