#include "folder/leftovers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "folder/names.h"
#include "folder/ours.h"

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

using Stems = std::set<std::string, std::less<>>;

// The names of the files of `folder`.
std::vector<std::string> file_names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(folder.empty() ? "." : folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code kind;
    if (entry->is_regular_file(kind)) names.push_back(entry->path().filename().string());
  }
  return names;
}

// Every stem the files of the art folders give their outputs: each file's whole name (for art
// named as an output, input_stem), and NAME of those not named as outputs.
Stems art_stems(const std::set<std::string>& art_folders) {
  Stems stems;
  for (const std::string& folder : art_folders) {
    for (const std::string& name : file_names(folder)) {
      stems.insert(name_key(name));
      if (!named_as_output(name)) stems.insert(name_key(art_name(name)));
    }
  }
  return stems;
}

bool stem_there(const Stems& stems, const std::string& stem, bool dos) {
  if (stems.contains(stem)) return true;
  auto next = stems.lower_bound(stem);
  return dos && next != stems.end() && next->starts_with(stem);
}

// Whether the art of the output named `name` is there, for its own page or its first.
bool art_there(const Stems& stems, const std::string& name, bool dos) {
  std::string_view page = output_page_stem(name);
  return stem_there(stems, name_key(std::string(page)), dos) ||
         stem_there(stems, name_key(std::string(first_page_stem(page))), dos);
}

}  // namespace

std::vector<std::string> leftovers(RunFiles& files, const ArtFolders& folders, bool dos) {
  std::vector<std::string> found;
  for (const auto& [folder, art_folders] : folders) {
    Stems stems = art_stems(art_folders);
    for (const std::string& name : file_names(folder)) {
      if (!named_as_output(name) || art_there(stems, name, dos)) continue;
      std::string path = (fs::path(folder) / name).string();
      if (unclaimed(files, path) && is_ours(path)) found.push_back(path);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace zux::flat
