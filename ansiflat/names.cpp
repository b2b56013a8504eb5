/*
 * Builds the names of an art's output files. page_files settles the names of the first page, and
 * paged puts a later page's number into them through page_stem.
 */
#include "ansiflat/names.h"

#include <algorithm>
#include <filesystem>

#include "base/stem.h"

namespace zux::flat {

namespace {

constexpr std::string_view FLAT_SUFFIX = ".FLAT.ANS";

}  // namespace

// Page 1 keeps the plain stem. Later numbers are padded to at least two digits, or to the width of
// the page count: page 2 of 12 adds "_02", page 7 of 120 adds "_007".
std::string page_stem(const std::string& stem, int page, int page_count) {
  constexpr std::size_t LEAST_DIGITS = 2;
  if (page <= 1) return stem;
  std::string number = std::to_string(page);
  std::size_t digits = std::max(LEAST_DIGITS, std::to_string(page_count).size());
  return stem + "_" + std::string(digits - std::min(digits, number.size()), '0') + number;
}

std::string art_name(std::string_view input) {
  return zux::output_stem(input);
}

std::string flat_file_name(const std::string& stem) {
  return stem + std::string(FLAT_SUFFIX);
}

std::string rip_file_name(const std::string& stem) {
  return stem + std::string(zux::RIP_SUFFIX);
}

std::string paged(const std::string& file, int page, int page_count) {
  // The search starts at the file name, so a dot in a folder's name is passed over: page 2 of
  // "a.b/X.FLAT.ANS" is "a.b/X_02.FLAT.ANS". A name without a dot gets the number at its end.
  std::size_t name = file.size() - std::filesystem::path(file).filename().string().size();
  std::size_t dot = std::min(file.find('.', name), file.size());
  return page_stem(file.substr(0, dot), page, page_count) + file.substr(dot);
}

std::vector<PageFiles> page_files(const std::string& stem, const std::string& flat_named,
                                  int page_count) {
  std::string flat = flat_named.empty() ? flat_file_name(stem) : flat_named;
  std::vector<PageFiles> files;
  for (int page = 1; page <= page_count; ++page) {
    files.push_back({paged(flat, page, page_count), paged(rip_file_name(stem), page, page_count)});
  }
  return files;
}

}  // namespace zux::flat
