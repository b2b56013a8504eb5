#include "ansiflat/cli.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ansiflat/files.h"
#include "ansiflat/flat.h"
#include "ansiflat/rip_file.h"
#include "ansiflat/stages.h"
#include "base/options.h"
#include "base/paths.h"
#include "driver/driver.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

constexpr int DONE = 0;
constexpr int FILE_ERROR = 1;
constexpr int USAGE_ERROR = 2;

constexpr int MAX_JOBS = 256;

constexpr const char* USAGE =
    "Usage: ansiflat [OPTIONS] FILE...\n"
    "Reads ANSI art as ANSI art viewers show it and writes the same picture as ANSI that zux\n"
    "draws exactly, to NAME.FLAT.ANS beside each FILE; \"zux NAME.FLAT.ANS\" then writes\n"
    "NAME.RIP. NAME is FILE up to the first dot of its name.\n"
    "\n"
    "Options:\n"
    "  --rip          also convert the flattened art as zux does and write NAME.RIP\n"
    "  --pages        write every row of art taller than the screen, 43 rows a page: page 1\n"
    "                 as NAME, page 2 as NAME_02, and so on (NAME_02.FLAT.ANS, NAME_02.RIP)\n"
    "  -d, --dir DIR  write the outputs into the existing folder DIR, not beside each FILE\n"
    "  -o FILE        write the flattened art of the one input to FILE (pages: FILE_02...);\n"
    "                 \"-o -\" writes it to standard output\n"
    "  --width N      read the art N columns wide (default: the SAUCE width, else 80)\n"
    "  --start ROW    the first art row of the one window shown on the RIP screen (default 1)\n"
    "  -j, --jobs N   work on N files at a time (default: the machine's cores)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status: 0 every file done, 1 a file could not be read, flattened or written (the\n"
    "others are done), 2 a wrong command line.\n";

struct CommandLine {
  std::vector<std::string> inputs;
  std::string output;  // empty: NAME.FLAT.ANS beside the input, or in `dir`
  std::string dir;
  int jobs = 0;  // 0: the machine's cores
  bool rip = false;
  bool start_given = false;
  bool help = false;
  bool version = false;
  FlatOptions options;
};

void say(const std::string& line) {
  std::fprintf(stderr, "ansiflat: %s\n", line.c_str());
}

int usage_error(const std::string& line) {
  say(line);
  std::fputs("Try \"ansiflat --help\".\n", stderr);
  return USAGE_ERROR;
}

using OptionEntry = Option<CommandLine>;

void set_output(CommandLine& line, const OptionValue& value) {
  line.output = value.text;
}
void set_dir(CommandLine& line, const OptionValue& value) {
  line.dir = value.text;
}
void set_rip(CommandLine& line, const OptionValue&) {
  line.rip = true;
}
void set_pages(CommandLine& line, const OptionValue&) {
  line.options.pages = true;
}
void set_width(CommandLine& line, const OptionValue& value) {
  line.options.width = value.number;
}
void set_start(CommandLine& line, const OptionValue& value) {
  line.start_given = true;
  line.options.start = value.number;
}
void set_jobs(CommandLine& line, const OptionValue& value) {
  line.jobs = value.number;
}
void set_help(CommandLine& line, const OptionValue&) {
  line.help = true;
}
void set_version(CommandLine& line, const OptionValue&) {
  line.version = true;
}

constexpr OptionEntry OPTIONS[] = {
    {.name = "--rip", .apply = set_rip},
    {.name = "--pages", .apply = set_pages},
    {.name = "--dir", .letter = "-d", .takes = TAKES_TEXT, .apply = set_dir},
    {.name = "-o", .takes = TAKES_TEXT, .apply = set_output},
    {.name = "--width", .takes = TAKES_NUMBER, .low = 1, .high = MAX_WIDTH, .apply = set_width},
    {.name = "--start", .takes = TAKES_NUMBER, .low = 1, .high = MAX_ROWS, .apply = set_start},
    {.name = "--jobs",
     .letter = "-j",
     .takes = TAKES_NUMBER,
     .low = 1,
     .high = MAX_JOBS,
     .apply = set_jobs},
    {.name = "--help", .letter = "-h", .apply = set_help},
    {.name = "--version", .apply = set_version},
};

// ansiflat's words for a refusal: a value is refused under the option's long name.
std::string refusal_text(const OptionRefusal& refusal) {
  switch (refusal.reason) {
    case UNKNOWN_OPTION: return "unknown option " + refusal.given;
    case TAKES_NO_VALUE: return refusal.given + " takes no value";
    case NEEDS_A_VALUE: return refusal.given + " needs a value";
    default: break;
  }
  const OptionEntry& option = OPTIONS[refusal.option];
  std::string name(option.name);
  if (option.takes == TAKES_TEXT) return name + " needs a value";
  return name + " must be a whole number from " + std::to_string(option.low) + " to " +
         std::to_string(option.high) + ", not \"" + refusal.value + "\"";
}

// What the options ask for together; 0 or the usage error's status.
int check_command_line(const CommandLine& line) {
  if (line.inputs.empty()) return usage_error("no input file");
  if (!line.output.empty() && line.inputs.size() > 1) {
    return usage_error("-o names the output of one input, and " +
                       std::to_string(line.inputs.size()) + " are given: use --dir DIR");
  }
  if (line.options.pages && line.start_given) {
    return usage_error("--pages writes every row from the first: it takes no --start");
  }
  if (line.options.pages && line.output == "-") {
    return usage_error("--pages writes files: it cannot write to standard output (-o -)");
  }
  std::error_code error;
  if (!line.dir.empty() && !fs::is_directory(line.dir, error)) {
    return usage_error("--dir " + line.dir + ": no such folder");
  }
  return DONE;
}

int parse_command_line(int argc, const char* const* argv, CommandLine& line) {
  OptionRefusal refusal = read_command_line(argc, argv, OPTIONS, line, line.inputs);
  if (refusal.reason != NOT_REFUSED) return usage_error(refusal_text(refusal));
  if (line.help || line.version) return DONE;
  return check_command_line(line);
}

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
std::string output_stem(const CommandLine& line, const std::string& input) {
  std::string stem = art_name(input);
  if (line.dir.empty()) return stem;
  return (fs::path(line.dir) / fs::path(stem).filename()).string();
}

// The file of a page: the page's name where the file name's first dot is.
std::string paged(const std::string& file, int page, int page_count) {
  std::size_t name = file.size() - fs::path(file).filename().string().size();
  std::size_t dot = std::min(file.find('.', name), file.size());
  return page_stem(file.substr(0, dot), page, page_count) + file.substr(dot);
}

// For every page, its flattened art and, with --rip, its RIP file.
void plan_outputs(const CommandLine& line, const FlatResult& result, Work& work) {
  std::string stem = output_stem(line, work.input);
  std::string flat = line.output.empty() ? flat_file_name(stem) : line.output;
  int count = static_cast<int>(result.pages.size());
  for (int page = 1; page <= count; ++page) {
    const FlatPage& flat_page = result.pages[static_cast<std::size_t>(page - 1)];
    work.outputs.push_back({paged(flat, page, count), flat_page.bytes});
    if (!line.rip) continue;
    zux::RunResult converted = rip_file(flat_page);
    if (converted.status != 0) {
      return fail(work, FILE_ERROR,
                  work.input + ": the converter stopped with status " +
                      std::to_string(converted.status) + " on page " + std::to_string(page) +
                      ":\n" + converted.console);
    }
    work.outputs.push_back({paged(rip_file_name(stem), page, count), std::move(converted.rip)});
  }
  work.pages = count;
}

void flatten_one(const CommandLine& line, Work& work) {
  FlatResult result;
  std::string error;
  if (!flatten_file(work.input, line.options, result, error)) {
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
  plan_outputs(line, result, work);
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
void for_every_input(const CommandLine& line, std::vector<Work>& works,
                     void (*step)(const CommandLine&, Work&), Progress* progress) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < works.size(); i = next++) {
      step(line, works[i]);
      if (progress) show_step(*progress);
    }
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t jobs = std::min<std::size_t>(line.jobs > 0 ? line.jobs : cores, works.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 1; t < jobs; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
}

// The files of the run: every input, and the outputs of the inputs written so far.
struct RunFiles {
  std::vector<std::string> inputs;
  std::vector<std::string> keys;                   // path_key of each input
  std::map<std::string, std::size_t> input_keys;   // the first input of each key
  std::map<std::string, std::size_t> output_keys;  // the input that writes each output
  KeyCache folders;
};

RunFiles run_files(const std::vector<std::string>& inputs) {
  RunFiles files;
  files.inputs = inputs;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    files.keys.push_back(path_key(inputs[i]));
    files.input_keys.emplace(files.keys.back(), i);
  }
  return files;
}

// The input that an output would replace, or inputs.size() for none.
std::size_t replaced_input(const RunFiles& files, const std::string& key, const std::string& path) {
  auto found = files.input_keys.find(key);
  if (found != files.input_keys.end()) return found->second;
  for (std::size_t i = 0; has_other_names(path) && i < files.inputs.size(); ++i) {
    if (same_file(path, files.inputs[i])) return i;
  }
  return files.inputs.size();
}

// Why input `i` cannot write its outputs, or ""; `keys` receives the outputs' keys.
std::string clash(RunFiles& files, std::size_t i, const Work& work,
                  std::map<std::string, std::size_t>& keys) {
  const std::string& input = files.inputs[i];
  std::size_t first = files.input_keys.at(files.keys[i]);
  if (first != i) return input + ": given twice, the first time as " + files.inputs[first];
  for (const Output& output : work.outputs) {
    if (output.path == "-") continue;
    std::string key = output_key(files.folders, output.path);
    std::size_t replaced = replaced_input(files, key, output.path);
    if (replaced < files.inputs.size()) {
      return input + ": " + output.path + " would replace the input " + files.inputs[replaced] +
             ": name another file with -o, or another folder with --dir";
    }
    auto owner = files.output_keys.find(key);
    if (owner != files.output_keys.end()) {
      return input + ": " + output.path + " is also an output of " + files.inputs[owner->second] +
             ": nothing of " + input + " is written";
    }
    if (!keys.emplace(key, i).second) {
      return input + ": " + output.path + " would be written twice: name another file with -o";
    }
  }
  return "";
}

// Claims the outputs of input `i` for it, or fails it when one is another's.
void plan_one(RunFiles& files, std::size_t i, Work& work) {
  if (work.status != DONE) return;
  std::map<std::string, std::size_t> keys;
  std::string refused = clash(files, i, work, keys);
  if (!refused.empty()) return fail(work, FILE_ERROR, refused);
  files.output_keys.insert(keys.begin(), keys.end());
}

void write_one(const CommandLine&, Work& work) {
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

std::string count_of(long count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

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
void run_batch(const CommandLine& line, RunFiles& files, std::size_t first, Progress& progress,
               Tally& tally) {
  std::size_t count = std::min(BATCH_INPUTS, line.inputs.size() - first);
  std::vector<Work> works(count);
  for (std::size_t i = 0; i < count; ++i) works[i].input = line.inputs[first + i];
  for_every_input(line, works, flatten_one, &progress);
  for (std::size_t i = 0; i < count; ++i) plan_one(files, first + i, works[i]);
  for_every_input(line, works, write_one, nullptr);
  clear_progress(progress);
  report(works, tally);
}

}  // namespace

int run_ansiflat(int argc, const char* const* argv) {
  CommandLine line;
  if (int status = parse_command_line(argc, argv, line)) return status;
  if (line.help) {
    std::fputs(USAGE, stdout);
    return DONE;
  }
  if (line.version) {
    std::printf("ansiflat %s\n", ANSIFLAT_VERSION);
    return DONE;
  }
  RunFiles files = run_files(line.inputs);
  Progress progress;
  progress.total = line.inputs.size();
  progress.shown = line.inputs.size() > 1 && is_terminal(stderr);
  Tally tally;
  for (std::size_t first = 0; first < line.inputs.size(); first += BATCH_INPUTS) {
    run_batch(line, files, first, progress, tally);
  }
  if (line.inputs.size() > 1) say(summary(tally));
  return tally.status;
}

}  // namespace zux::flat
