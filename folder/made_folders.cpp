#include "folder/made_folders.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "folder/temporaries.h"

#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// A folder the run made; the record is a list, the last made first, that the interrupt handler
// reads without a lock: a folder is added whole at its head, and only within a step that the
// handler waits for.
struct MadeFolder {
  fs::path path;
  MadeFolder* next = nullptr;
};

std::atomic<MadeFolder*> made{nullptr};

void record(MadeFolder* folder) {
  folder->next = made.load();
  while (!made.compare_exchange_weak(folder->next, folder)) {
  }
}

// Removes the folder if it is empty, as rmdir does: a folder that holds anything stays.
void remove_if_empty(const MadeFolder& folder) {
#ifdef _WIN32
  _wrmdir(folder.path.c_str());
#else
  rmdir(folder.path.c_str());
#endif
}

void remove_every_empty_one(const MadeFolder* first) {
  for (const MadeFolder* folder = first; folder; folder = folder->next) remove_if_empty(*folder);
}

// The folders from the highest one missing down to `folder`, none of them made yet.
std::vector<std::unique_ptr<MadeFolder>> missing_folders(const fs::path& folder) {
  std::vector<std::unique_ptr<MadeFolder>> missing;
  std::error_code error;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
    missing.insert(missing.begin(), std::make_unique<MadeFolder>(MadeFolder{p}));
    if (p == p.parent_path()) break;
  }
  return missing;
}

}  // namespace

std::string make_folder(const std::string& folder) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return "";
  std::vector<std::unique_ptr<MadeFolder>> missing = missing_folders(folder);
  error.clear();
  // Within the step nothing is allocated (see take_step in files.cpp); another input's worker
  // may make the same folder at the same moment, and only the one that made it records it.
  begin_commit();
  for (std::unique_ptr<MadeFolder>& level : missing) {
    if (!error && fs::create_directory(level->path, error)) record(level.release());
  }
  end_commit();
  bool there = !error && fs::is_directory(folder, error);
  if (!there && !error) error = std::make_error_code(std::errc::not_a_directory);
  return error ? "cannot make the folder " + folder + ": " + error.message() : "";
}

void remove_empty_made_folders() {
  begin_commit();
  MadeFolder* first = made.exchange(nullptr);
  remove_every_empty_one(first);
  end_commit();
  while (first) delete std::exchange(first, first->next);
}

void remove_empty_made_folders_on_interrupt() {
  remove_every_empty_one(made.load());
}

}  // namespace zux::flat
