// flat_match COMMAND ARG...: the commands of flat_match.h, by the table below.
#include <cstdio>
#include <string_view>

#include "bench/ansilove_drawing.h"
#include "bench/flat_match/flat_match.h"

namespace zux::bench::flat_match {

// A command, the arguments it takes after its name, and whether it runs ansilove.
struct Command {
  std::string_view name;
  const char* arguments = "";
  // The defaults fit a command that takes one folder and runs ansilove, so table entries name only
  // what differs.
  int argument_count = 1;
  bool needs_ansilove = true;
  // Each table entry sets one of these three pointers, and it must match argument_count, because
  // run picks the call by which pointer is set.
  int (*run_one)(const fs::path& folder) = nullptr;
  int (*run_two)(const fs::path& art, const fs::path& out) = nullptr;
  int (*run_three)(const fs::path& art, const fs::path& first, const fs::path& second) = nullptr;
};

constexpr Command COMMANDS[] = {
    {.name = "corpus", .arguments = "FOLDER", .run_one = compare_corpus},
    {.name = "pages", .arguments = "FOLDER", .run_one = compare_pages},
    {.name = "panels", .arguments = "ART OUT.png", .argument_count = 2, .run_two = draw_panels},
    {.name = "starts", .arguments = "FOLDER", .needs_ansilove = false, .run_one = compare_starts},
    {.name = "own", .arguments = "FOLDER", .needs_ansilove = false, .run_one = compare_own},
    {.name = "agree",
     .arguments = "ART RIP.png REFERENCE.png",
     .argument_count = 3,
     .needs_ansilove = false,
     .run_three = agree},
};

static int usage() {
  for (const Command& command : COMMANDS) {
    // Only the first entry has the address of the table's start, so "usage:" is printed once and
    // later lines are indented to match. Passing data() to %s works because the names are whole
    // string literals, which end in a null.
    std::fprintf(stderr, "%s flat_match %s %s\n", &command == COMMANDS ? "usage:" : "      ",
                 command.name.data(), command.arguments);
  }
  return 2;
}

static int run(int argc, char** argv) {
  for (const Command& command : COMMANDS) {
    // The argc test comes first, so argv[1] is not read when no command was given.
    if (argc < 2 || command.name != argv[1]) continue;
    // argc also counts the program and the command, so panels needs 4.
    if (argc != 2 + command.argument_count) return usage();
    // Checked after the arguments, so a mistyped command gets the usage text even where ansilove
    // is not installed.
    if (command.needs_ansilove && !have_ansilove()) {
      std::fprintf(stderr, "flat_match: ansilove not found (Debian package ansilove)\n");
      return 1;
    }
    if (command.run_one) return command.run_one(argv[2]);
    return command.run_two ? command.run_two(argv[2], argv[3])
                           : command.run_three(argv[2], argv[3], argv[4]);
  }
  return usage();
}

}  // namespace zux::bench::flat_match

int main(int argc, char** argv) {
  return zux::bench::flat_match::run(argc, argv);
}
