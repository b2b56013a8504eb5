// A SAUCE record for test inputs.
#pragma once

#include <string>

namespace zux::flat {

inline std::string sauce_record(int width, bool ice, int comments = 0) {
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  record[94] = 1;  // character art
  record[95] = 1;  // ANSi
  record[96] = static_cast<char>(width & 0xFF);
  record[97] = static_cast<char>(width >> 8);
  record[104] = static_cast<char>(comments);
  record[105] = ice ? 1 : 0;
  return record;
}

// A record that names the font the art is drawn in.
inline std::string font_record(const std::string& font) {
  std::string record = sauce_record(0, false);
  record.replace(106, font.size(), font);
  return record;
}

// One comment line, to stand before a record whose comment count is 1.
inline std::string sauce_comments() {
  return "COMNT" + std::string(64, 'c');
}

// Art with a SUB and a SAUCE record after it.
inline std::string with_sauce(const std::string& art, int width, bool ice) {
  return art + '\x1A' + sauce_record(width, ice);
}

// The art of a file, before the SUB that ends it and its SAUCE record.
inline std::string art_part(const std::string& file) {
  return file.substr(0, file.find('\x1A'));
}

// Flattened art as a viewer reading iCE colours reads it: with its own SAUCE record, kept from
// the art, which says whether blink is a bright background, or else with one that says so.
inline std::string as_ice_viewer_reads(const std::string& flat) {
  return flat.find('\x1A') != std::string::npos ? flat : with_sauce(flat, 80, true);
}

}  // namespace zux::flat
