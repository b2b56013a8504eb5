#include "folder/plan.h"

namespace zux::flat {

namespace {

// How the dry run says each step: its word, and why, after the file's name.
struct StepWords {
  const char* verb;
  const char* why;
};

constexpr StepWords STEP_WORDS[] = {
    {"write", ""},
    {"unchanged", ""},
    {"keep", ": not a file ansiflat wrote, so nothing of its art is written (--force replaces it)"},
    {"skip", ": an earlier output of ansiflat, not art"},
    {"remove", ": a page the art no longer has"},
    {"keep", ": ansiflat wrote it for art that is no longer there (--prune removes it)"},
    {"remove", ": ansiflat wrote it for art that is no longer there"},
};

}  // namespace

std::string plan_line(const PlannedFile& file) {
  const StepWords& words = STEP_WORDS[file.step];
  std::string path = file.path == "-" ? "standard output" : file.path;
  return std::string(words.verb) + " " + path + words.why;
}

}  // namespace zux::flat
