/*
 * Decides whether a file already on disk came from an earlier run, by comparing its first bytes
 * with the two beginnings the program writes. weigh_earlier_files applies this to planned outputs
 * and is_earlier_output to inputs. Files are only read here; the outcome goes back as plan steps,
 * a message or a bool.
 */
#include "folder/ours.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "art/art.h"
#include "flatten/flatten.h"
#include "flatten/rip_file.h"
#include "folder/names.h"

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// What the converter writes for CLEAN_START, the beginning of every flattened file, up to the
// closing commands: the beginning of every RIP file ansiflat writes.
const std::string& rip_start() {
  // Built once, at the first call, by converting a page that holds only the erase. It therefore
  // follows the converter: if the converter's opening changes, RIP files written with the old one
  // no longer match.
  static const std::string start = [] {
    FlatPage page;
    page.bytes = CLEAN_START;
    std::string rip = rip_file(page).rip;
    rip.resize(closing_commands_at(rip));
    return rip;
  }();
  return start;
}

std::string read_head(const std::string& path, std::size_t size) {
  std::ifstream file(path, std::ios::binary);
  std::string head(size, '\0');
  file.read(head.data(), static_cast<std::streamsize>(size));
  // A file shorter than `size` gives a shorter head, and one that cannot be opened an empty head.
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
  return head;
}

std::size_t head_size() {
  return std::max(CLEAN_START.size(), rip_start().size());
}

// Whether the file at `path` holds exactly `bytes`; its size is `size`.
bool holds(const std::string& path, std::uintmax_t size, const std::string& bytes) {
  if (size != bytes.size()) return false;
  std::ifstream file(path, std::ios::binary);
  std::string held(bytes.size(), '\0');
  file.read(held.data(), static_cast<std::streamsize>(held.size()));
  // The stream test fails when fewer bytes came than were asked for, as when the file shrank after
  // its size was taken.
  return file && held == bytes;
}

std::string not_ours(const std::string& input, const std::string& path) {
  return input + ": " + path + " is not a file ansiflat wrote, so it is left as it is and " +
         "nothing of " + input + " is written: move it away, or give --force to replace it";
}

}  // namespace

bool begins_as_ours(std::string_view head) {
  return head.starts_with(CLEAN_START) || head.starts_with(rip_start());
}

bool is_ours(const std::string& path) {
  return begins_as_ours(read_head(path, head_size()));
}

bool is_earlier_output(const std::string& path) {
  std::error_code error;
  return named_as_output(path) && fs::is_regular_file(path, error) && is_ours(path);
}

std::string weigh_earlier_files(const std::string& input, std::vector<PlannedFile>& files,
                                bool force) {
  for (PlannedFile& planned : files) {
    std::error_code error;
    bool file = planned.path != "-" && fs::is_regular_file(planned.path, error);
    std::uintmax_t size = file ? fs::file_size(planned.path, error) : 0;
    // When file_size fails there is no size to compare, so the file is judged by its beginning
    // instead.
    if (file && !error && holds(planned.path, size, planned.bytes)) {
      planned.step = UNCHANGED;
      planned.bytes = {};
    } else if (file && !force && !is_ours(planned.path)) {
      // The assignment destroys the element `planned` refers to and invalidates the loop's
      // iterators, so the path is read from the new front and the function returns at once.
      files = {{.path = planned.path, .step = KEEP, .bytes = {}}};
      return not_ours(input, files.front().path);
    }
  }
  return "";
}

}  // namespace zux::flat
