#include "folder/claims.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "folder/ours.h"

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// Whether `path` is a file with more than one name, so that its key alone cannot tell.
bool has_other_names(const std::string& path) {
  std::error_code error;
  std::uintmax_t names = fs::hard_link_count(path, error);
  return !error && names > 1;
}

// The input that an output would replace, or inputs.size() for none.
std::size_t replaced_input(const RunFiles& files, const std::string& key, const std::string& path) {
  auto found = files.input_keys.find(key);
  if (found != files.input_keys.end() && !files.inputs[found->second].earlier) {
    return found->second;
  }
  for (std::size_t i = 0; has_other_names(path) && i < files.inputs.size(); ++i) {
    if (!files.inputs[i].earlier && same_file(path, files.inputs[i].path)) return i;
  }
  return files.inputs.size();
}

// What the user can do about an output that would replace an input: -o names the files of one
// input alone, so a run of more than one is sent to another folder.
std::string elsewhere(const RunFiles& files) {
  return files.inputs.size() == 1 ? "name another file with -o, or another folder with --dir"
                                  : "name another folder with --dir";
}

// Why input `i` cannot write its outputs, or ""; `keys` receives the outputs' keys.
std::string clash(RunFiles& files, std::size_t i, const std::vector<PlannedFile>& outputs,
                  std::map<std::string, std::size_t>& keys) {
  const std::string& input = files.inputs[i].path;
  std::size_t first = files.input_keys.at(files.inputs[i].key);
  if (first != i) return input + ": given twice, the first time as " + files.inputs[first].path;
  for (const PlannedFile& output : outputs) {
    if (output.path == "-") continue;
    std::string key = output_key(files.folders, output.path);
    std::size_t replaced = replaced_input(files, key, output.path);
    if (replaced < files.inputs.size()) {
      return input + ": " + output.path + " would replace the input " +
             files.inputs[replaced].path + ": " + elsewhere(files);
    }
    auto owner = files.output_keys.find(key);
    if (owner != files.output_keys.end()) {
      return input + ": " + output.path + " is also an output of " +
             files.inputs[owner->second].path + ": nothing of " + input + " is written";
    }
    if (!keys.emplace(key, i).second) {
      return input + ": " + output.path + " would be written twice: name another file with -o";
    }
  }
  return "";
}

}  // namespace

std::string output_key(KeyCache& cache, const std::string& path) {
  std::error_code error;
  fs::path name = fs::path(path).filename();
  if (name.empty() || name == "." || name == ".." ||
      fs::is_symlink(fs::symlink_status(path, error))) {
    return path_key(path);
  }
  std::string folder = fs::path(path).parent_path().string();
  auto [resolved, added] = cache.folders.try_emplace(folder);
  if (added) resolved->second = path_key(folder.empty() ? "." : folder);
  return (fs::path(resolved->second) / name_key(name.string())).string();
}

RunFiles run_files(const std::vector<Input>& inputs) {
  RunFiles files;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string& path = inputs[i].path;
    bool earlier = path != STANDARD_INPUT && is_earlier_output(path);
    files.inputs.push_back({path, path_key(path), earlier});
    files.input_keys.emplace(files.inputs.back().key, i);
  }
  return files;
}

std::string claim_outputs(RunFiles& files, std::size_t i, const std::vector<PlannedFile>& outputs) {
  std::map<std::string, std::size_t> keys;
  std::string refused = clash(files, i, outputs, keys);
  if (refused.empty()) files.output_keys.insert(keys.begin(), keys.end());
  return refused;
}

bool unclaimed(RunFiles& files, const std::string& path) {
  std::string key = output_key(files.folders, path);
  if (files.output_keys.contains(key)) return false;
  auto input = files.input_keys.find(key);
  return input == files.input_keys.end() || files.inputs[input->second].earlier;
}

}  // namespace zux::flat
