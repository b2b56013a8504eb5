/*
 * Turns an input's path into the names of its output files, and takes output names apart again.
 * page_file builds both names of a page, numbering through page_stem and cutting for DOS through
 * cut_name; in the other direction output_page_stem drops the extension and first_page_stem the
 * page number. Both directions share the suffixes and LEAST_DIGITS, so a change to these alters
 * what is written and what is recognised.
 */
#include "folder/names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/stem.h"
#include "base/utf8.h"

namespace zux::flat {

namespace {

constexpr std::string_view FLAT_SUFFIX = ".FLAT.ANS";
constexpr std::string_view DOS_FLAT_SUFFIX = ".FLT";

// The longest file name before the extension on DOS.
constexpr std::size_t DOS_NAME_LENGTH = 8;

constexpr std::size_t LEAST_DIGITS = 2;

std::size_t page_digits(int page_count) {
  return std::max(LEAST_DIGITS, std::to_string(page_count).size());
}

// Where a cut of `text` at `limit` bytes from `from` ends: at `limit`, or before the character
// it would split when `text` from `from` on is UTF-8 (a name in any language, on Windows always
// so), since half a character is no name a system takes.
std::size_t character_end(const std::string& text, std::size_t from, std::size_t limit) {
  std::size_t end = from;
  for (std::size_t i = from, length; i < text.size(); i += length) {
    length = zux::utf8_length(static_cast<unsigned char>(text[i]));
    // A zero length, a sequence running past the end or a wrong continuation byte means the text
    // is not UTF-8. The scan goes on beyond `limit`, so such a byte after the cut also makes it a
    // plain byte cut.
    bool whole = length > 0 && i + length <= text.size() &&
                 std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                             text.begin() + static_cast<std::ptrdiff_t>(i + length),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
    if (!whole) return limit;
    if (i + length <= limit) end = i + length;
  }
  return std::min(end, limit);
}

// `stem` with its file name cut to `length` bytes, and not inside a character.
std::string cut_name(const std::string& stem, std::size_t length) {
  // `name` is where the file name starts, so the folders before it stay whole and do not count
  // towards `length`.
  std::size_t name = stem.size() - std::filesystem::path(stem).filename().string().size();
  return stem.substr(0, character_end(stem, name, std::min(stem.size(), name + length)));
}

// Room for the underscore and the digits is set aside before the cut: page 2 of 5 leaves 8 - 1 - 2
// = 5 bytes, so LONGNAME12 gives LONGN_02, while page 1 takes all 8 as LONGNAME.
std::string dos_page_stem(const std::string& stem, int page, int page_count) {
  if (page <= 1) return cut_name(stem, DOS_NAME_LENGTH);
  std::size_t room = DOS_NAME_LENGTH - 1 - page_digits(page_count);
  return page_stem(cut_name(stem, room), page, page_count);
}

bool ends_in_any_case(std::string_view text, std::string_view end) {
  // The size test must come first, since `text.end()` may not be moved back past the beginning.
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::toupper(static_cast<unsigned char>(a)) ==
                             std::toupper(static_cast<unsigned char>(b));
                    });
}

}  // namespace

std::string page_stem(const std::string& stem, int page, int page_count) {
  if (page <= 1) return stem;
  std::string number = std::to_string(page);
  std::size_t digits = page_digits(page_count);
  // The min keeps the unsigned subtraction from wrapping when the page has more digits than the
  // count asks for: page 100 with a count of 2 gives _100, without zeros.
  return stem + "_" + std::string(digits - std::min(digits, number.size()), '0') + number;
}

std::string art_name(std::string_view input) {
  return zux::output_stem(input);
}

std::string input_stem(std::string_view input) {
  return named_as_output(input) ? std::string(input) : art_name(input);
}

std::string flat_file_name(const std::string& stem) {
  return stem + std::string(FLAT_SUFFIX);
}

std::string rip_file_name(const std::string& stem) {
  return stem + std::string(zux::RIP_SUFFIX);
}

std::string paged(const std::string& file, int page, int page_count) {
  std::size_t name = file.size() - std::filesystem::path(file).filename().string().size();
  // The search starts at the file name, so a dot in a folder's name is passed over. Without a dot
  // the number goes at the end: "out.d/page" gives "out.d/page_02".
  std::size_t dot = std::min(file.find('.', name), file.size());
  return page_stem(file.substr(0, dot), page, page_count) + file.substr(dot);
}

PageFiles page_file(const std::string& stem, const NameRule& rule, int page, int page_count) {
  if (rule.dos) {
    std::string dos = dos_page_stem(stem, page, page_count);
    // A name given in flat_named is not cut to 8 characters, and the RIP file is named from the
    // stem either way.
    std::string flat = rule.flat_named.empty() ? dos + std::string(DOS_FLAT_SUFFIX)
                                               : paged(rule.flat_named, page, page_count);
    return {flat, rip_file_name(dos)};
  }
  std::string flat = rule.flat_named.empty() ? flat_file_name(stem) : rule.flat_named;
  return {paged(flat, page, page_count), rip_file_name(page_stem(stem, page, page_count))};
}

std::vector<PageFiles> page_files(const std::string& stem, const NameRule& rule, int page_count) {
  std::vector<PageFiles> files;
  for (int page = 1; page <= page_count; ++page) {
    files.push_back(page_file(stem, rule, page, page_count));
  }
  return files;
}

bool named_as_output(std::string_view path) {
  return ends_in_any_case(path, FLAT_SUFFIX) || ends_in_any_case(path, DOS_FLAT_SUFFIX) ||
         ends_in_any_case(path, zux::RIP_SUFFIX);
}

std::string_view output_page_stem(std::string_view name) {
  for (std::string_view end : {FLAT_SUFFIX, DOS_FLAT_SUFFIX, std::string_view(zux::RIP_SUFFIX)}) {
    if (ends_in_any_case(name, end)) return name.substr(0, name.size() - end.size());
  }
  return name;
}

std::string_view first_page_stem(std::string_view page_stem) {
  std::size_t mark = page_stem.rfind('_');
  // Fewer digits than page_stem writes are part of the name: LOGO_2 stays whole, while TALL_02 and
  // TALL_002 both give TALL.
  if (mark == std::string_view::npos || page_stem.size() - mark - 1 < LEAST_DIGITS) {
    return page_stem;
  }
  std::string_view number = page_stem.substr(mark + 1);
  bool digits = std::all_of(number.begin(), number.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  return digits ? page_stem.substr(0, mark) : page_stem;
}

}  // namespace zux::flat
