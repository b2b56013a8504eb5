#include "ansiflat/run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ansiflat/claims.h"
#include "ansiflat/files.h"
#include "ansiflat/inputs.h"
#include "ansiflat/names.h"
#include "ansiflat/ours.h"
#include "ansiflat/stale.h"
#include "ansiflat/temporaries.h"
#include "base/words.h"
#include "driver/driver.h"
#include "flatten/rip_file.h"
#include "menu/menu.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// One input of the run: what it says, in order, and what it writes.
struct Work {
  Input input;
  bool earlier = false;  // an earlier output of ansiflat, skipped
  int status = DONE;
  std::vector<std::string> messages;
  std::vector<Output> outputs;
  int pages = 0;
  bool noted = false;  // what the RIP screen cannot show was reported
  int unchanged = 0;   // outputs that already held their bytes
  int removed = 0;     // files of pages the art no longer has
};

void fail(Work& work, int status, const std::string& message) {
  work.status = status;
  work.messages.push_back(message);
  work.outputs.clear();
}

// NAME (art_name); with an output folder, that name in it. Art from standard input takes
// the name of its -o FILE.
std::string output_stem(const RunRequest& request, const Input& input) {
  std::string stem = art_name(input.path == STANDARD_INPUT ? request.output : input.path);
  if (input.dir.empty()) return stem;
  return (fs::path(input.dir) / fs::path(stem).filename()).string();
}

// The input as the run's messages name it.
std::string said_name(const Input& input) {
  return input.path == STANDARD_INPUT ? "standard input" : input.path;
}

NameRule name_rule(const RunRequest& request) {
  return {.flat_named = request.output, .dos = request.dos};
}

// For every page, its flattened art and, with --rip, its RIP file; with --menu, a mouse field
// on each hotkey.
void plan_outputs(const RunRequest& request, const FlatResult& result, Work& work) {
  int count = static_cast<int>(result.pages.size());
  std::vector<PageFiles> names =
      page_files(output_stem(request, work.input), name_rule(request), count);
  MenuRun menu;
  menu.fields = request.menu;
  menu.enter = request.menu_enter;
  for (int page = 1; page <= count; ++page) {
    const FlatPage& flat_page = result.pages[static_cast<std::size_t>(page - 1)];
    const PageFiles& files = names[static_cast<std::size_t>(page - 1)];
    work.outputs.push_back({files.flat, flat_page.bytes});
    if (!request.rip) {
      menu_page(menu, flat_page, page, nullptr);
      continue;
    }
    zux::RunResult converted = rip_file(flat_page);
    if (converted.status != 0) {
      return fail(work, FILE_ERROR,
                  work.input.path + ": the converter stopped with status " +
                      std::to_string(converted.status) + " on page " + std::to_string(page) +
                      ":\n" + converted.console);
    }
    menu_page(menu, flat_page, page, &converted.rip);
    if (request.sauce) converted.rip = with_rip_sauce(std::move(converted.rip), result);
    work.outputs.push_back({files.rip, std::move(converted.rip)});
  }
  work.pages = count;
  say_menu(menu);
  for (const std::string& message : menu.messages)
    work.messages.push_back(said_name(work.input) + ": " + message);
}

// Reads the input's art: a file, or standard input; false, with the message, where it cannot.
bool read_input(const RunRequest& request, Work& work, FlatResult& result) {
  std::string error;
  std::error_code folder_error;
  const std::string& path = work.input.path;
  bool read = false;
  if (path == STANDARD_INPUT) {
    read = flatten_standard_input(request.options, result, error);
  } else if (fs::is_directory(path, folder_error)) {
    error = no_art_in(path, request.recurse);
  } else {
    read = flatten_file(path, request.options, result, error);
  }
  if (!read) fail(work, FILE_ERROR, error);
  return read;
}

void flatten_one(const RunRequest& request, Work& work) {
  FlatResult result;
  if (work.earlier || !read_input(request, work, result)) return;
  std::string name = said_name(work.input);
  if (result.start > 1 && result.start > result.rows) {
    return fail(work, USAGE_ERROR,
                name + ": --start " + std::to_string(result.start) +
                    " is beyond the art, which has " + std::to_string(result.rows) +
                    (result.rows == 1 ? " row" : " rows"));
  }
  for (const std::string& message : result.messages) {
    work.messages.push_back(name + ": " + message);
  }
  work.noted = !result.messages.empty();
  plan_outputs(request, result, work);
}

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
}

void clear_progress(const Progress& progress) {
  if (progress.width > 0)
    std::fputs(("\r" + std::string(progress.width, ' ') + "\r").c_str(), stderr);
}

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

// Claims the outputs of input `i` for it, or fails it when one is another's.
void plan_one(RunFiles& files, std::size_t i, Work& work) {
  if (work.status != DONE || work.earlier) return;
  std::string refused = claim_outputs(files, i, work.outputs);
  if (!refused.empty()) fail(work, FILE_ERROR, refused);
}

// The sub-folder of --dir that the outputs of an input in a sub-folder go to, made where it
// is missing; "" or the message.
std::string make_output_folder(const RunRequest& request, const Input& input) {
  std::error_code error;
  if (input.dir.empty() || input.dir == request.dir || fs::is_directory(input.dir, error)) {
    return "";
  }
  fs::create_directories(input.dir, error);
  return error ? "cannot make the folder " + input.dir + ": " + error.message() : "";
}

// Writes the outputs that change, unless a file ansiflat did not write is in the way.
void write_one(const RunRequest& request, Work& work) {
  if (work.status != DONE || work.earlier) return;
  std::string error =
      weigh_earlier_files(work.input.path, work.outputs, request.force, work.unchanged);
  if (error.empty() && !work.outputs.empty()) error = make_output_folder(request, work.input);
  if (error.empty()) error = write_all_or_nothing(work.outputs);
  if (!error.empty()) fail(work, FILE_ERROR, error);
  work.outputs = {};
}

// The files removed that a message names; it counts the others.
constexpr std::size_t NAMES_SAID = 4;

// Removes the files of pages that the input's art no longer has, and says so.
void remove_stale(const RunRequest& request, RunFiles& files, Work& work) {
  if (work.status != DONE || work.earlier || request.output == "-") return;
  std::vector<std::string> removed =
      remove_stale_pages(files, output_stem(request, work.input), name_rule(request), work.pages);
  if (removed.empty()) return;
  std::string names;
  std::size_t named = std::min(removed.size(), NAMES_SAID);
  for (std::size_t i = 0; i < named; ++i) names += (i == 0 ? "" : ", ") + removed[i];
  if (named < removed.size()) names += " and " + std::to_string(removed.size() - named) + " more";
  work.messages.push_back(work.input.path + ": removed " + names + ": " +
                          (removed.size() == 1 ? "a file" : "files") +
                          " of a page the art no longer has, from an earlier run");
  work.removed = static_cast<int>(removed.size());
}

struct Tally {
  int status = DONE;
  int done = 0;
  int noted = 0;
  int failed = 0;
  int earlier = 0;
  long pages = 0;
  long unchanged = 0;
  long removed = 0;
};

// "N noun" after `separator` where N is not 0.
std::string counted(const std::string& separator, long count, const std::string& noun,
                    const std::string& what) {
  return count == 0 ? "" : separator + count_of(count, noun) + " " + what;
}

std::string summary(const Tally& tally) {
  return count_of(tally.done + tally.failed + tally.earlier, "file") + ": " +
         std::to_string(tally.done) + " converted (" + std::to_string(tally.noted) +
         " with notes), " + std::to_string(tally.failed) + " failed" +
         counted(", ", tally.earlier, "earlier output", "skipped") + "; " +
         count_of(tally.pages, "page") + " written" +
         counted(", ", tally.unchanged, "file", "unchanged") +
         counted("; ", tally.removed, "file", "of pages no longer in the art removed");
}

// Says what each input said, in the order of the inputs, and counts it in `tally`.
void report(const std::vector<Work>& works, Tally& tally) {
  for (const Work& work : works) {
    for (const std::string& message : work.messages) say(message);
    bool done = work.status == DONE && !work.earlier;
    tally.status = std::max(tally.status, work.status);
    tally.failed += work.status != DONE;
    tally.earlier += work.earlier;
    tally.done += done;
    tally.noted += done && work.noted;
    tally.pages += done ? work.pages : 0;
    tally.unchanged += done ? work.unchanged : 0;
    tally.removed += done ? work.removed : 0;
  }
}

// Inputs held at once: a batch is read, its outputs claimed in the order of the inputs and
// written, before the next is read, so that memory stays the same however many files a run
// is given.
constexpr std::size_t BATCH_INPUTS = 256;

// The inputs from `first`, at most BATCH_INPUTS of them, read, claimed, written and reported.
void run_batch(const RunRequest& request, const std::vector<Input>& inputs, RunFiles& files,
               std::size_t first, Progress& progress, Tally& tally) {
  std::size_t count = std::min(BATCH_INPUTS, inputs.size() - first);
  std::vector<Work> works(count);
  for (std::size_t i = 0; i < count; ++i) {
    works[i].input = inputs[first + i];
    works[i].earlier = files.inputs[first + i].earlier;
  }
  for_every_input(request, works, flatten_one, &progress);
  for (std::size_t i = 0; i < count; ++i) plan_one(files, first + i, works[i]);
  for_every_input(request, works, write_one, nullptr);
  for (Work& work : works) remove_stale(request, files, work);
  clear_progress(progress);
  report(works, tally);
}

}  // namespace

void say(const std::string& line) {
  std::fprintf(stderr, "ansiflat: %s\n", line.c_str());
}

int run_inputs(const RunRequest& request) {
  remove_temporaries_on_interrupt();
  std::vector<Input> inputs = expand_inputs(request.inputs, request.dir, request.recurse);
  RunFiles files = run_files(inputs);
  Progress progress;
  progress.total = inputs.size();
  progress.shown = inputs.size() > 1 && is_terminal(stderr);
  Tally tally;
  for (std::size_t first = 0; first < inputs.size(); first += BATCH_INPUTS) {
    run_batch(request, inputs, files, first, progress, tally);
  }
  if (inputs.size() > 1 || tally.earlier > 0) say(summary(tally));
  return tally.status;
}

}  // namespace zux::flat
