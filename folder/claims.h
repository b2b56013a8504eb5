// The claims of a run: which input writes each output, so that no output is written twice and
// none replaces an input, under any name of the same file.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "folder/inputs.h"
#include "folder/plan.h"

namespace zux::flat {

// The folders resolved so far, for output_key.
struct KeyCache {
  std::map<std::string, std::string> folders;
};

// path_key (base/paths.h) for many paths in few folders: each folder is resolved once, and the
// name itself only where it is a link.
std::string output_key(KeyCache& cache, const std::string& path);

// An input of the run as the claims see it.
struct RunInput {
  std::string path;
  std::string key;       // path_key of the path
  bool earlier = false;  // an earlier output of ansiflat (is_earlier_output): skipped
};

// The files of the run: every input, and the outputs of the inputs claimed so far.
struct RunFiles {
  std::vector<RunInput> inputs;
  std::map<std::string, std::size_t> input_keys;   // the first input of each key
  std::map<std::string, std::size_t> output_keys;  // the input that writes each output
  KeyCache folders;
};

// The files of a run of `inputs`, with each earlier output among them marked.
RunFiles run_files(const std::vector<Input>& inputs);

// Claims `outputs` for input `i` and returns "", or returns why it cannot write them: it is
// given twice, or an output would replace an input, be written twice, or is another's. An
// earlier output among the inputs may be replaced: it is not read.
std::string claim_outputs(RunFiles& files, std::size_t i, const std::vector<PlannedFile>& outputs);

// Whether the run may remove the file at `path`: no input claims it as an output, and it is no
// input but an earlier output.
bool unclaimed(RunFiles& files, const std::string& path);

}  // namespace zux::flat
