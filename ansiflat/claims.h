// The claims of a run: which input writes each output, so that no output is written twice and
// none replaces an input, under any name of the same file.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "ansiflat/files.h"

namespace zux::flat {

// The folders resolved so far, for output_key.
struct KeyCache {
  std::map<std::string, std::string> folders;
};

// path_key (base/paths.h) for many paths in few folders: each folder is resolved once, and the
// name itself only where it is a link.
std::string output_key(KeyCache& cache, const std::string& path);

// The files of the run: every input, and the outputs of the inputs claimed so far.
struct RunFiles {
  std::vector<std::string> inputs;
  std::vector<std::string> keys;                   // path_key of each input
  std::map<std::string, std::size_t> input_keys;   // the first input of each key
  std::map<std::string, std::size_t> output_keys;  // the input that writes each output
  KeyCache folders;
};

RunFiles run_files(const std::vector<std::string>& inputs);

// Claims `outputs` for input `i` and returns "", or returns why it cannot write them: it is
// given twice, or an output would replace an input, be written twice, or is another's.
std::string claim_outputs(RunFiles& files, std::size_t i, const std::vector<Output>& outputs);

}  // namespace zux::flat
