// The inputs of a run from the words of the command line: a file is itself, a folder gives the
// art files in it (with -r, in its sub-folders too), and "-" is standard input.
#pragma once

#include <string>
#include <vector>

namespace zux::flat {

// The name that stands for standard input.
constexpr const char* STANDARD_INPUT = "-";

// The extensions, in any case, of the files in a folder that are taken as art.
constexpr const char* ART_EXTENSIONS[] = {".ans", ".ice", ".asc", ".diz", ".nfo"};

// The extensions of ART_EXTENSIONS for a sysop to read: ".ans, .ice, .asc, .diz, .nfo".
std::string art_extension_list();

// One input, and the folder its outputs go to.
struct Input {
  std::string path;
  std::string dir;  // "" beside the input
};

// The inputs of `words` in order, the art files of a folder sorted by name. With `dir`, a
// file's outputs go into `dir`, and those of a file in a sub-folder of a folder given go into
// the same sub-folder of `dir`. A folder without art files, and one that cannot be read, is an
// input of its own, which is then reported.
std::vector<Input> expand_inputs(const std::vector<std::string>& words, const std::string& dir,
                                 bool recurse);

// Why the folder `path` gives no input: it cannot be read, or it has no art files, or they are
// in sub-folders and `recurse` is off.
std::string no_art_in(const std::string& path, bool recurse);

}  // namespace zux::flat
