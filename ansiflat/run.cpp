#include "ansiflat/run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ansiflat/plan.h"
#include "base/words.h"
#include "folder/claims.h"
#include "folder/files.h"
#include "folder/inputs.h"
#include "folder/made_folders.h"
#include "folder/temporaries.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// The progress line, on standard error where it is a terminal.
struct Progress {
  std::mutex mutex;
  std::size_t done = 0;
  std::size_t total = 0;
  bool shown = false;
  std::size_t width = 0;  // of the line last shown
};

bool is_terminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

void show_step(Progress& progress) {
  if (!progress.shown) return;
  std::lock_guard<std::mutex> lock(progress.mutex);
  std::string line = "ansiflat: " + std::to_string(++progress.done) + " of " +
                     std::to_string(progress.total) + " files read";
  progress.width = line.size();
  std::fputs(("\r" + line).c_str(), stderr);
  std::fflush(stderr);
}

void clear_progress(const Progress& progress) {
  if (progress.width == 0) return;
  std::fputs(("\r" + std::string(progress.width, ' ') + "\r").c_str(), stderr);
  std::fflush(stderr);
}

// One input of the run: its plan, and what its execution removed.
struct Work {
  InputPlan plan;
  int removed = 0;
};

// Does `step` for every input, `jobs` inputs at a time; each input's results stay with it.
// `progress`, where it is given, counts the inputs done.
void for_every_input(const RunRequest& request, std::vector<Work>& works,
                     void (*step)(const RunRequest&, Work&), Progress* progress) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < works.size(); i = next++) {
      step(request, works[i]);
      if (progress) show_step(*progress);
    }
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t jobs = std::min<std::size_t>(request.jobs > 0 ? request.jobs : cores, works.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 1; t < jobs; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
}

void read_one(const RunRequest& request, Work& work) {
  read_input(request, work.plan);
}

void weigh_one(const RunRequest& request, Work& work) {
  weigh_input(request, work.plan);
}

// The files removed that a message names; it counts the others.
constexpr std::size_t NAMES_SAID = 4;

// Says which files of pages the art no longer has were removed.
void say_removed(Work& work, const std::vector<std::string>& removed) {
  if (removed.empty()) return;
  std::string names;
  std::size_t named = std::min(removed.size(), NAMES_SAID);
  for (std::size_t i = 0; i < named; ++i) names += (i == 0 ? "" : ", ") + removed[i];
  if (named < removed.size()) names += " and " + std::to_string(removed.size() - named) + " more";
  work.plan.messages.push_back(said_name(work.plan.input) + ": removed " + names + ": " +
                               (removed.size() == 1 ? "a file" : "files") +
                               " of a page the art no longer has, from an earlier run");
  work.removed = static_cast<int>(removed.size());
}

// Carries out the plan of the input's files, their folder made where it is missing.
void carry_out_one(const RunRequest&, Work& work) {
  InputPlan& plan = work.plan;
  if (plan.status != DONE || plan.earlier) return;
  std::vector<std::string> removed;
  std::string error = make_folder(plan.folder);
  if (error.empty()) error = carry_out(plan.files, removed);
  say_removed(work, removed);
  if (error.empty()) return;
  plan.status = FILE_ERROR;
  plan.messages.push_back(error);
}

struct Tally {
  int status = DONE;
  int done = 0;
  int noted = 0;
  int failed = 0;
  int earlier = 0;
  long written = 0;
  long unchanged = 0;
  long removed = 0;
  long leftovers = 0;
  long fields = 0;  // mouse fields written with --menu, and the files that have them
  long menus = 0;
};

// "N noun what" after `separator` where N is not 0.
std::string counted(const std::string& separator, long count, const std::string& noun,
                    const std::string& what) {
  return count == 0 ? "" : separator + count_of(count, noun) + " " + what;
}

// The last line: the inputs and what became of them, then the files, counted as files.
std::string summary(const Tally& tally, const RunRequest& request) {
  bool dry = request.dry_run;
  std::string removed = dry ? "to remove" : "removed";
  std::string leftovers = request.prune ? removed : "kept (--prune removes them)";
  return count_of(tally.done + tally.failed + tally.earlier, "file") + ": " +
         std::to_string(tally.done) + " converted (" + std::to_string(tally.noted) +
         " with notes), " + std::to_string(tally.failed) + " failed" +
         counted(", ", tally.earlier, "earlier output", "skipped") + "; " +
         count_of(tally.written, "file") + (dry ? " to write" : " written") +
         (tally.unchanged == 0 ? "" : ", " + std::to_string(tally.unchanged) + " unchanged") +
         (request.menu ? ", " + count_of(tally.fields, "mouse field") + " on " +
                             count_of(tally.menus, "menu")
                       : "") +
         counted("; ", tally.removed, "file", "of pages no longer in the art " + removed) +
         counted("; ", tally.leftovers, "file", "of art no longer there " + leftovers);
}

// Counts the files of a plan done: written (or to write) and unchanged.
void count_files(const Work& work, bool dry, Tally& tally) {
  for (const PlannedFile& file : work.plan.files) {
    tally.written += file.step == WRITE;
    tally.unchanged += file.step == UNCHANGED;
    tally.removed += dry && file.step == REMOVE;
  }
  tally.removed += work.removed;
}

// Says what each input said, in the order of the inputs, and counts it in `tally`; with
// --dry-run, prints the plan of its files on standard output, one line a file.
void report(const std::vector<Work>& works, const RunRequest& request, Tally& tally) {
  for (const Work& work : works) {
    for (const std::string& message : work.plan.messages) say(message);
    if (request.dry_run) {
      for (const PlannedFile& file : work.plan.files) std::puts(plan_line(file).c_str());
    }
    bool done = work.plan.status == DONE && !work.plan.earlier;
    tally.status = std::max(tally.status, work.plan.status);
    tally.failed += work.plan.status != DONE;
    tally.earlier += work.plan.earlier;
    tally.done += done;
    tally.noted += done && work.plan.noted;
    tally.fields += done ? work.plan.fields : 0;
    tally.menus += done && work.plan.fields > 0;
    if (done) count_files(work, request.dry_run, tally);
  }
}

// Inputs held at once: a batch is read, its outputs claimed in the order of the inputs and
// written, before the next is read, so that memory stays the same however many files a run
// is given.
constexpr std::size_t BATCH_INPUTS = 256;

// The inputs from `first`, at most BATCH_INPUTS of them: planned (read, claimed in order,
// weighed, their stale pages found), carried out unless --dry-run, and reported.
void run_batch(const RunRequest& request, const std::vector<Input>& inputs, RunFiles& files,
               std::size_t first, Progress& progress, Tally& tally) {
  std::size_t count = std::min(BATCH_INPUTS, inputs.size() - first);
  std::vector<Work> works(count);
  for (std::size_t i = 0; i < count; ++i) {
    works[i].plan.input = inputs[first + i];
    works[i].plan.earlier = files.inputs[first + i].earlier;
    works[i].plan.alone = inputs.size() == 1;
  }
  for_every_input(request, works, read_one, &progress);
  for (std::size_t i = 0; i < count; ++i) claim_input(files, first + i, works[i].plan);
  for_every_input(request, works, weigh_one, nullptr);
  for (Work& work : works) plan_stale_pages(request, files, work.plan);
  if (!request.dry_run) for_every_input(request, works, carry_out_one, nullptr);
  clear_progress(progress);
  report(works, request, tally);
}

// Names, or with --prune removes, the files of art no longer there; with --dry-run, prints
// their plan.
void settle_leftovers(const RunRequest& request, const std::vector<PlannedFile>& planned,
                      Tally& tally) {
  for (const PlannedFile& file : planned) {
    std::error_code error;
    if (request.dry_run) {
      std::puts(plan_line(file).c_str());
    } else if (file.step == LEFTOVER) {
      say(file.path +
          ": a file ansiflat wrote for art that is no longer there; --prune "
          "removes it");
    } else if (fs::remove(file.path, error)) {
      say("removed " + file.path + ": a file ansiflat wrote for art that is no longer there");
    } else {
      continue;
    }
    ++tally.leftovers;
  }
}

}  // namespace

void say(const std::string& line) {
  std::fprintf(stderr, "ansiflat: %s\n", line.c_str());
  std::fflush(stderr);  // shown now on a Windows console too (base/console.h)
}

int run_inputs(const RunRequest& request) {
  remove_temporaries_on_interrupt();
  std::vector<Input> inputs = expand_inputs(request.inputs, request.dir, request.recurse);
  RunFiles files = run_files(inputs);
  Progress progress;
  progress.total = inputs.size();
  progress.shown = inputs.size() > 1 && is_terminal(stderr);
  ArtFolders folders = output_folders(request, inputs);
  Tally tally;
  for (std::size_t first = 0; first < inputs.size(); first += BATCH_INPUTS) {
    run_batch(request, inputs, files, first, progress, tally);
  }
  settle_leftovers(request, plan_leftovers(request, files, folders), tally);
  remove_empty_made_folders();
  if (inputs.size() > 1 || tally.earlier > 0 || tally.leftovers > 0) {
    say(summary(tally, request));
  }
  return tally.status;
}

}  // namespace zux::flat
