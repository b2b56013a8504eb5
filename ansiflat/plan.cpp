/*
 * Plans what a run does with each input and its files, without writing them. read_input comes
 * first, since claim_input, weigh_input and plan_stale_pages work on the files and page count it
 * leaves in the InputPlan. A step that fails sets the plan's status, and the later steps then
 * leave that input alone. Leftovers are planned apart from the inputs, from the folders that
 * output_folders gathers.
 */
#include "ansiflat/plan.h"

#include <filesystem>
#include <system_error>

#include "ansiflat/outputs.h"
#include "folder/files.h"
#include "folder/names.h"
#include "folder/ours.h"
#include "folder/stale.h"

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// Drops the files planned so far, so a failed input has none to write, but keeps the earlier
// messages.
void fail(InputPlan& plan, int status, const std::string& message) {
  plan.status = status;
  plan.messages.push_back(message);
  plan.files.clear();
}

// -o FILE names the input's files: NAME is FILE's, and the RIP file goes beside it.
bool named_by_output(const RunRequest& request) {
  return !request.output.empty() && request.output != "-";
}

// NAME, in the folder the files go into: from -o FILE, else from the input (input_stem),
// beside it or in its output folder. Art from standard input takes the name of its -o FILE.
std::string output_stem(const RunRequest& request, const Input& input) {
  if (named_by_output(request) || input.path == STANDARD_INPUT) return art_name(request.output);
  std::string stem = input_stem(input.path);
  if (input.dir.empty()) return stem;
  // Only the last part of the stem moves to the output folder: "pics/CAT" with the folder "out"
  // becomes "out/CAT".
  return (fs::path(input.dir) / fs::path(stem).filename()).string();
}

NameRule name_rule(const RunRequest& request) {
  return {.flat_named = request.output, .dos = request.dos};
}

// For every page, its flattened art and, with --rip, its RIP file, all to WRITE; with --menu,
// a mouse field on each hotkey.
void plan_files(const RunRequest& request, const FlatResult& result, InputPlan& plan) {
  ArtOutputs outputs = art_outputs(result, output_stem(request, plan.input), name_rule(request),
                                   {.rip = request.rip,
                                    .sauce = request.sauce,
                                    .menu = request.menu,
                                    .menu_enter = request.menu_enter,
                                    .quiet = !plan.alone});
  // One stopped page fails the whole input before any file is planned, so the art does not end up
  // with some of its pages only.
  if (outputs.stopped_page > 0) {
    const PageOutput& stopped = outputs.pages[static_cast<std::size_t>(outputs.stopped_page - 1)];
    return fail(plan, FILE_ERROR,
                plan.input.path + ": the converter stopped with status " +
                    std::to_string(stopped.converted.status) + " on page " +
                    std::to_string(outputs.stopped_page) + ":\n" + stopped.converted.console);
  }
  for (PageOutput& page : outputs.pages) {
    // The flattened bytes are copied because the page belongs to the const result; the RIP bytes
    // below are the outputs' own and are moved.
    plan.files.push_back({.path = page.names.flat, .step = WRITE, .bytes = page.page->bytes});
    if (request.rip)
      plan.files.push_back(
          {.path = page.names.rip, .step = WRITE, .bytes = std::move(page.converted.rip)});
  }
  plan.pages = static_cast<int>(outputs.pages.size());
  plan.fields = outputs.fields;
  for (const std::string& message : outputs.messages)
    plan.messages.push_back(said_name(plan.input) + ": " + message);
  // Covers the flattening's messages too, which read_input has added by now.
  plan.noted = !plan.messages.empty();
}

// Reads the input's art: a file, or standard input; false, with the message, where it cannot.
bool read_art(const RunRequest& request, InputPlan& plan, FlatResult& result) {
  std::string error;
  std::error_code folder_error;
  const std::string& path = plan.input.path;
  bool read = false;
  if (path == STANDARD_INPUT) {
    read = flatten_standard_input(request.options, result, error);
  } else if (fs::is_directory(path, folder_error)) {
    error = no_art_in(path, request.recurse);
  } else {
    read = flatten_file(path, request.options, result, error);
  }
  if (!read) fail(plan, FILE_ERROR, error);
  return read;
}

}  // namespace

std::string said_name(const Input& input) {
  return input.path == STANDARD_INPUT ? "standard input" : input.path;
}

void read_input(const RunRequest& request, InputPlan& plan) {
  // An input marked as earlier is not read: it gets a single SKIP entry, and the later steps pass
  // it by.
  if (plan.earlier) {
    plan.files = {{.path = plan.input.path, .step = SKIP, .bytes = {}}};
    return;
  }
  FlatResult result;
  if (!read_art(request, plan, result)) return;
  std::string name = said_name(plan.input);
  // flatten_memory only remarks on a start beyond the art, but here it fails the input: --start 50
  // on art of 20 rows is a usage error. Empty art read from row 1 goes through.
  if (result.start > 1 && result.start > result.rows) {
    return fail(plan, USAGE_ERROR,
                name + ": --start " + std::to_string(result.start) +
                    " is beyond the art, which has " + std::to_string(result.rows) +
                    (result.rows == 1 ? " row" : " rows"));
  }
  for (const std::string& message : result.messages) {
    plan.messages.push_back(name + ": " + message);
  }
  // The input's folder applies only where the names come from the input; -o FILE brings its own.
  if (!named_by_output(request)) plan.folder = plan.input.dir;
  plan_files(request, result, plan);
}

// Needs the files that read_input named. A refused claim fails the input and drops all its files,
// not just the one in dispute.
void claim_input(RunFiles& files, std::size_t i, InputPlan& plan) {
  if (plan.status != DONE || plan.earlier) return;
  std::string refused = claim_outputs(files, i, plan.files);
  if (!refused.empty()) fail(plan, FILE_ERROR, refused);
}

void weigh_input(const RunRequest& request, InputPlan& plan) {
  if (plan.status != DONE || plan.earlier) return;
  std::string refused = weigh_earlier_files(plan.input.path, plan.files, request.force);
  if (refused.empty()) return;
  // Sets the status without calling fail, so the planned files stay in the plan beside the
  // message.
  plan.status = FILE_ERROR;
  plan.messages.push_back(refused);
}

void plan_stale_pages(const RunRequest& request, RunFiles& files, InputPlan& plan) {
  // With -o - the art goes to standard output, so no earlier pages are looked for.
  if (plan.status != DONE || plan.earlier || request.output == "-") return;
  // The stem and name rule are the ones plan_files used, so the search follows the same names;
  // `pages` tells how many pages the art has now.
  for (std::string& path :
       stale_pages(files, output_stem(request, plan.input), name_rule(request), plan.pages)) {
    plan.files.push_back({.path = std::move(path), .step = REMOVE, .bytes = {}});
  }
}

ArtFolders output_folders(const RunRequest& request, const std::vector<Input>& inputs) {
  ArtFolders folders;
  if (!request.output.empty()) return folders;  // -o names the files of one input alone
  for (const Input& input : inputs) {
    std::error_code error;
    // Standard input has no folder of its own, and an input that is a folder is not art, so
    // neither adds an entry.
    if (input.path == STANDARD_INPUT || fs::is_directory(input.path, error)) continue;
    std::string art = fs::path(input.path).parent_path().string();
    // An input without an output folder has its files beside the art. One output folder can gather
    // several art folders: "a/X.ANS" and "b/Y.ANS" sent to "out" put both "a" and "b" under "out".
    folders[input.dir.empty() ? art : input.dir].insert(art);
  }
  return folders;
}

std::vector<PlannedFile> plan_leftovers(const RunRequest& request, RunFiles& files,
                                        const ArtFolders& folders) {
  std::vector<PlannedFile> planned;
  // The search is the same with or without --prune; only the step given to each file found
  // differs.
  for (std::string& path : leftovers(files, folders, request.dos)) {
    planned.push_back(
        {.path = std::move(path), .step = request.prune ? PRUNE : LEFTOVER, .bytes = {}});
  }
  return planned;
}

}  // namespace zux::flat
