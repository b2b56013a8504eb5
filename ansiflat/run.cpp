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
#include "ansiflat/menu.h"
#include "ansiflat/names.h"
#include "ansiflat/rip_file.h"
#include "ansiflat/words.h"
#include "driver/driver.h"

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
  std::string input;
  int status = DONE;
  std::vector<std::string> messages;
  std::vector<Output> outputs;
  int pages = 0;
  bool noted = false;  // what the RIP screen cannot show was reported
};

void fail(Work& work, int status, const std::string& message) {
  work.status = status;
  work.messages.push_back(message);
  work.outputs.clear();
}

// NAME (art_name); with --dir, that name in DIR.
std::string output_stem(const RunRequest& request, const std::string& input) {
  std::string stem = art_name(input);
  if (request.dir.empty()) return stem;
  return (fs::path(request.dir) / fs::path(stem).filename()).string();
}

// For every page, its flattened art and, with --rip, its RIP file; with --menu, a mouse field
// on each hotkey.
void plan_outputs(const RunRequest& request, const FlatResult& result, Work& work) {
  int count = static_cast<int>(result.pages.size());
  std::vector<PageFiles> names =
      page_files(output_stem(request, work.input), request.output, count);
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
                  work.input + ": the converter stopped with status " +
                      std::to_string(converted.status) + " on page " + std::to_string(page) +
                      ":\n" + converted.console);
    }
    menu_page(menu, flat_page, page, &converted.rip);
    work.outputs.push_back({files.rip, std::move(converted.rip)});
  }
  work.pages = count;
  say_menu(menu);
  for (const std::string& message : menu.messages)
    work.messages.push_back(work.input + ": " + message);
}

void flatten_one(const RunRequest& request, Work& work) {
  FlatResult result;
  std::string error;
  if (!flatten_file(work.input, request.options, result, error)) {
    return fail(work, FILE_ERROR, error);
  }
  if (result.start > 1 && result.start > result.rows) {
    return fail(work, USAGE_ERROR,
                work.input + ": --start " + std::to_string(result.start) +
                    " is beyond the art, which has " + std::to_string(result.rows) +
                    (result.rows == 1 ? " row" : " rows"));
  }
  for (const std::string& message : result.messages) {
    work.messages.push_back(work.input + ": " + message);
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
  if (work.status != DONE) return;
  std::string refused = claim_outputs(files, i, work.outputs);
  if (!refused.empty()) fail(work, FILE_ERROR, refused);
}

void write_one(const RunRequest&, Work& work) {
  std::string error = work.status == DONE ? write_all_or_nothing(work.outputs) : "";
  if (!error.empty()) fail(work, FILE_ERROR, error);
  work.outputs = {};
}

struct Tally {
  int status = DONE;
  int done = 0;
  int noted = 0;
  int failed = 0;
  long pages = 0;
};

std::string summary(const Tally& tally) {
  return count_of(tally.done + tally.failed, "file") + ": " + std::to_string(tally.done) +
         " converted (" + std::to_string(tally.noted) + " with notes), " +
         std::to_string(tally.failed) + " failed; " + count_of(tally.pages, "page") + " written";
}

// Says what each input said, in the order of the inputs, and counts it in `tally`.
void report(const std::vector<Work>& works, Tally& tally) {
  for (const Work& work : works) {
    for (const std::string& message : work.messages) say(message);
    tally.status = std::max(tally.status, work.status);
    tally.failed += work.status != DONE;
    tally.done += work.status == DONE;
    tally.noted += work.status == DONE && work.noted;
    tally.pages += work.status == DONE ? work.pages : 0;
  }
}

// Inputs held at once: a batch is read, its outputs claimed in the order of the inputs and
// written, before the next is read, so that memory stays the same however many files a run
// is given.
constexpr std::size_t BATCH_INPUTS = 256;

// The inputs from `first`, at most BATCH_INPUTS of them, read, claimed, written and reported.
void run_batch(const RunRequest& request, RunFiles& files, std::size_t first, Progress& progress,
               Tally& tally) {
  std::size_t count = std::min(BATCH_INPUTS, request.inputs.size() - first);
  std::vector<Work> works(count);
  for (std::size_t i = 0; i < count; ++i) works[i].input = request.inputs[first + i];
  for_every_input(request, works, flatten_one, &progress);
  for (std::size_t i = 0; i < count; ++i) plan_one(files, first + i, works[i]);
  for_every_input(request, works, write_one, nullptr);
  clear_progress(progress);
  report(works, tally);
}

}  // namespace

void say(const std::string& line) {
  std::fprintf(stderr, "ansiflat: %s\n", line.c_str());
}

int run_inputs(const RunRequest& request) {
  RunFiles files = run_files(request.inputs);
  Progress progress;
  progress.total = request.inputs.size();
  progress.shown = request.inputs.size() > 1 && is_terminal(stderr);
  Tally tally;
  for (std::size_t first = 0; first < request.inputs.size(); first += BATCH_INPUTS) {
    run_batch(request, files, first, progress, tally);
  }
  if (request.inputs.size() > 1) say(summary(tally));
  return tally.status;
}

}  // namespace zux::flat
