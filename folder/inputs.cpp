#include "folder/inputs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

bool is_art_file(const fs::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::string extension = entry.path().extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(std::begin(ART_EXTENSIONS), std::end(ART_EXTENSIONS), extension) !=
         std::end(ART_EXTENSIONS);
}

// Whether the whole of `folder` can be listed; `error` says why not.
bool folder_readable(const fs::path& folder, std::error_code& error) {
  fs::directory_iterator entry(folder, error);
  while (!error && entry != fs::directory_iterator()) entry.increment(error);
  return !error;
}

// Adds the art files of `folder` to `found`, and with `recurse` those of its sub-folders, but
// not of folders reached through a link. A folder that cannot be read, or not to its end, is
// added itself: it is then an input that no_art_in reports, so that its art is not passed over
// in silence, and the other folders are still taken.
void add_art_files(const fs::path& folder, bool recurse, std::vector<fs::path>& found) {
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code kind;
    if (recurse && entry->is_directory(kind) && !entry->is_symlink(kind)) {
      add_art_files(entry->path(), recurse, found);
    } else if (is_art_file(*entry)) {
      found.push_back(entry->path().lexically_normal());
    }
  }
  if (error) found.push_back(folder.lexically_normal());
}

// The art files below `folder`, sorted by path; with `recurse`, in every sub-folder too. A
// path is given as the shell would give it: "menu.ans", not "./menu.ans", for the folder ".".
std::vector<fs::path> art_files(const fs::path& folder, bool recurse) {
  std::vector<fs::path> found;
  add_art_files(folder, recurse, found);
  std::sort(found.begin(), found.end());
  return found;
}

// Where the outputs of `file`, found in `folder`, go: beside it, or the same sub-folder of
// `dir`.
std::string output_folder(const fs::path& folder, const fs::path& file, const std::string& dir) {
  if (dir.empty()) return "";
  fs::path below = fs::relative(file.parent_path(), folder);
  return (below.empty() || below == ".") ? dir : (fs::path(dir) / below).string();
}

bool has_sub_folders(const std::string& path) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path, error)) {
    if (entry.is_directory(error)) return true;
  }
  return false;
}

}  // namespace

std::vector<Input> expand_inputs(const std::vector<std::string>& words, const std::string& dir,
                                 bool recurse) {
  std::vector<Input> inputs;
  for (const std::string& word : words) {
    std::error_code error;
    std::vector<fs::path> files;
    if (word != STANDARD_INPUT && fs::is_directory(word, error)) files = art_files(word, recurse);
    if (files.empty()) inputs.push_back({word, dir});
    for (const fs::path& file : files) {
      inputs.push_back({file.string(), output_folder(word, file, dir)});
    }
  }
  return inputs;
}

std::string art_extension_list() {
  std::string extensions;
  for (const char* extension : ART_EXTENSIONS) {
    extensions += (extensions.empty() ? "" : ", ") + std::string(extension);
  }
  return extensions;
}

std::string no_art_in(const std::string& path, bool recurse) {
  std::error_code error;
  if (!folder_readable(path, error)) {
    return "cannot read the folder " + path + " (" + error.message() +
           "): no art in it is converted";
  }
  std::string line =
      path + " is a folder with no art files (" + art_extension_list() + ", in any case)";
  if (!recurse && has_sub_folders(path)) line += " in it: -r takes those of its sub-folders too";
  return line;
}

}  // namespace zux::flat
