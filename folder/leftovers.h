// The outputs of art that is no longer there: files ansiflat wrote, in the folders a run
// writes into, for art that was deleted or renamed since, so that a board does not go on
// serving a picture of art that is gone without a word.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "folder/claims.h"

namespace zux::flat {

// The folders a run writes into ("" for the current one), each with the folders whose art it
// takes.
using ArtFolders = std::map<std::string, std::set<std::string>>;

// The files in the folders of `folders`, sorted, that are named as ansiflat's outputs
// (named_as_output), whose stem, without its page number too, no file in the art folders has
// (NAME of LOGO.RIP is LOGO, given by LOGO.ANS; under `dos` a cut name is a stem's first
// characters), that ansiflat wrote (is_ours) and that no input of the run claims or reads.
std::vector<std::string> leftovers(RunFiles& files, const ArtFolders& folders, bool dos);

}  // namespace zux::flat
