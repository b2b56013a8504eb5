/*
 * Turns the command line into a RunRequest and hands it to run_inputs, whose status becomes the
 * result. read_command_line works from the OPTIONS table, whose setters write into one
 * CommandLine; the checks then judge the options together. A refused option or combination prints
 * one line and a pointer to --help, and ends the run with USAGE_ERROR before run_inputs is
 * reached. Help and version requests skip the checks of combinations, so they need no input file.
 */
#include "ansiflat/cli.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "ansiflat/run.h"
#include "base/options.h"
#include "folder/inputs.h"

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

// The highest number --jobs takes; a larger one is refused with a message, not lowered to this.
constexpr int MAX_JOBS = 256;

// Nothing ties this text to the OPTIONS table: a row added, removed or given other limits there
// needs its lines changed here by hand. The word EXTENSIONS is a placeholder and has to stay in
// the text, as help_text searches for it.
constexpr const char* USAGE =
    "Usage: ansiflat [OPTIONS] FILE...\n"
    "Reads ANSI art as ANSI art viewers show it and writes the same picture as ANSI that zux\n"
    "draws exactly, to NAME.FLAT.ANS beside each FILE; \"zux NAME.FLAT.ANS\" then writes\n"
    "NAME.RIP. NAME is FILE up to the first dot of its name. A FILE that is a folder gives\n"
    "its art files (EXTENSIONS, in any case); \"-\" reads standard input.\n"
    "Run again, it skips its own earlier outputs, leaves files whose bytes stay the same\n"
    "untouched, removes the files of pages the art no longer has and names those of art\n"
    "that is gone; a file it did not write is never replaced without --force. Each input\n"
    "gets all of its new files or keeps all of its earlier ones, even after Ctrl-C.\n"
    "\n"
    "Options:\n"
    "  --rip          also convert the flattened art as zux does and write NAME.RIP, with\n"
    "                 the cells zux cannot draw (bright backgrounds, column 80) drawn after\n"
    "  --sauce        with --rip, end each RIP file with the art's SAUCE record (its title,\n"
    "                 author, group and date) too; a RIP terminal may print it as text.\n"
    "                 A RIP file whose size would read as RIP commands gets none (said)\n"
    "  --menu         write NAME.RIP (as --rip) with a mouse field on each hotkey of a menu\n"
    "                 (\"[M]essages\", \"G) Goodbye\", a letter in its own colour): a click\n"
    "                 sends the key\n"
    "  --menu-enter   as --menu, and a click sends a carriage return after the key\n"
    "  --pages        write every row of art taller than the screen, 43 rows a page: page 1\n"
    "                 as NAME, page 2 as NAME_02, and so on (NAME_02.FLAT.ANS, NAME_02.RIP)\n"
    "  -d, --dir DIR  write the outputs into the folder DIR (made where it is missing), not\n"
    "                 beside each FILE\n"
    "  -r, --recurse  take the art in the sub-folders of a folder too; with --dir, into the\n"
    "                 same sub-folders of DIR\n"
    "  -o FILE        write the flattened art of the one input to FILE (pages: FILE_02...),\n"
    "                 and its RIP file beside FILE; \"-o -\" writes it to standard output;\n"
    "                 standard input (-) needs -o\n"
    "  --force        replace files at the outputs' places that ansiflat did not write\n"
    "  --prune        remove the files ansiflat wrote for art that is no longer there\n"
    "  -n, --dry-run  print what the run would do, one line a file (write, unchanged, keep,\n"
    "                 skip, remove), and write nothing\n"
    "  --dos          8.3 names for boards under DOS: NAME cut to 8 characters, pages\n"
    "                 numbered within them (LONGN_02), the flattened art as NAME.FLT\n"
    "  --width N      read the art N columns wide (default: the SAUCE width, else 80)\n"
    "  --start ROW    the first art row of the one window shown on the RIP screen (default 1)\n"
    "  -j, --jobs N   work on N files at a time (default: the machine's cores)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status: 0 every file done, 1 a file could not be read, flattened or written (the\n"
    "others are done), 2 a wrong command line.\n";

// USAGE with the extensions of the art files a folder gives (inputs.h) in place of EXTENSIONS.
std::string help_text() {
  std::string help(USAGE);
  constexpr std::string_view MARK = "EXTENSIONS";
  // Only the first EXTENSIONS is replaced. Were the word gone from USAGE, find would return npos
  // and replace would throw std::out_of_range.
  return help.replace(help.find(MARK), MARK.size(), art_extension_list());
}

// What the setters fill in. Only run goes on to run_inputs; the three flags serve the decisions
// made here.
struct CommandLine {
  RunRequest run;
  // Kept apart from the row itself, so that an explicit --start 1 is also refused beside --pages.
  bool start_given = false;
  bool help = false;
  bool version = false;
};

// Returns the status so that a caller can report and leave in one statement. The callers take any
// non-zero status for a refusal, so DONE has to be 0 and USAGE_ERROR must not be.
int usage_error(const std::string& line) {
  say(line);
  std::fputs("Try \"ansiflat --help\".\n", stderr);
  return USAGE_ERROR;
}

using OptionEntry = Option<CommandLine>;

// The setters only store. What one option asks of another is left to check_command_line, once the
// whole line has been read, so options that depend on each other may come in either order. The
// checks know that -o was given by this text not being empty.
void set_output(CommandLine& line, const OptionValue& value) {
  line.run.output = value.text;
}
void set_dir(CommandLine& line, const OptionValue& value) {
  line.run.dir = value.text;
}
void set_rip(CommandLine& line, const OptionValue&) {
  line.run.rip = true;
}
void set_sauce(CommandLine& line, const OptionValue&) {
  line.run.sauce = true;
}
void set_force(CommandLine& line, const OptionValue&) {
  line.run.force = true;
}
void set_prune(CommandLine& line, const OptionValue&) {
  line.run.prune = true;
}
void set_dry_run(CommandLine& line, const OptionValue&) {
  line.run.dry_run = true;
}
void set_recurse(CommandLine& line, const OptionValue&) {
  line.run.recurse = true;
}
void set_dos(CommandLine& line, const OptionValue&) {
  line.run.dos = true;
}
// Switches rip on as well, so --sauce with --menu passes the check that asks for --rip.
void set_menu(CommandLine& line, const OptionValue&) {
  line.run.rip = line.run.menu = true;
}
// Sets all three flags, and no setter clears one: --menu given after --menu-enter still leaves the
// carriage return on.
void set_menu_enter(CommandLine& line, const OptionValue&) {
  line.run.rip = line.run.menu = line.run.menu_enter = true;
}
void set_pages(CommandLine& line, const OptionValue&) {
  line.run.options.pages = true;
}
void set_width(CommandLine& line, const OptionValue& value) {
  line.run.options.width = value.number;
}
void set_start(CommandLine& line, const OptionValue& value) {
  line.start_given = true;
  line.run.options.start = value.number;
}
void set_jobs(CommandLine& line, const OptionValue& value) {
  line.run.jobs = value.number;
}
void set_help(CommandLine& line, const OptionValue&) {
  line.help = true;
}
void set_version(CommandLine& line, const OptionValue&) {
  line.version = true;
}

// A refusal names its option by the index of its row here, which refusal_text uses to find the
// name and limits. The fields low and high matter for TAKES_NUMBER rows. Designated initialisers
// have to keep the order in which Option declares its fields.
constexpr OptionEntry OPTIONS[] = {
    {.name = "--rip", .apply = set_rip},
    {.name = "--sauce", .apply = set_sauce},
    {.name = "--menu", .apply = set_menu},
    {.name = "--menu-enter", .apply = set_menu_enter},
    {.name = "--pages", .apply = set_pages},
    {.name = "--dir", .letter = "-d", .takes = TAKES_TEXT, .apply = set_dir},
    {.name = "--recurse", .letter = "-r", .apply = set_recurse},
    {.name = "-o", .takes = TAKES_TEXT, .apply = set_output},
    {.name = "--force", .apply = set_force},
    {.name = "--prune", .apply = set_prune},
    {.name = "--dry-run", .letter = "-n", .apply = set_dry_run},
    {.name = "--dos", .apply = set_dos},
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
  // These three are worded with the option as the refusal gives it and do not touch the table,
  // where an unknown option has no row.
  switch (refusal.reason) {
    case UNKNOWN_OPTION: return "unknown option " + refusal.given;
    case TAKES_NO_VALUE: return refusal.given + " takes no value";
    case NEEDS_A_VALUE: return refusal.given + " needs a value";
    default: break;
  }
  // What is left is a refused value, so the index names a row. For example, 999 for -j reads:
  // --jobs must be a whole number from 1 to 256, not "999".
  const OptionEntry& option = OPTIONS[refusal.option];
  std::string name(option.name);
  if (option.takes == TAKES_TEXT) return name + " needs a value";
  return name + " must be a whole number from " + std::to_string(option.low) + " to " +
         std::to_string(option.high) + ", not \"" + refusal.value + "\"";
}

// What -o asks of the inputs: one file, and -o for standard input; 0 or the usage error's
// status.
int check_one_input(const RunRequest& run) {
  // Needs at least one input, because front() is called below; check_command_line turns an empty
  // list down first.
  const std::vector<std::string>& inputs = run.inputs;
  if (!run.output.empty() && inputs.size() > 1) {
    return usage_error("-o names the output of one input, and " + std::to_string(inputs.size()) +
                       " are given: use --dir DIR");
  }
  std::error_code error;
  // More than one input has been refused above, so the front one is the only one. With an error
  // code the test does not throw, and it is false for a path that cannot be looked up: a missing
  // file is not reported here.
  if (!run.output.empty() && fs::is_directory(inputs.front(), error)) {
    return usage_error("-o names the output of one input, and " + inputs.front() +
                       " is a folder: use --dir DIR");
  }
  // Looks through all the inputs, since without -o there may be several: "-" among ordinary files
  // is refused too.
  bool standard_input = std::find(inputs.begin(), inputs.end(), STANDARD_INPUT) != inputs.end();
  if (standard_input && run.output.empty()) {
    return usage_error(
        "art read from standard input (-) needs its output named: -o FILE, or "
        "-o - for standard output");
  }
  // --menu and --menu-enter are caught here as well, as they set rip. With a named file as the
  // input, -o - passes, since NAME can then come from that file.
  if (standard_input && run.rip && run.output == "-") {
    return usage_error(
        "--rip writes NAME.RIP, and art read from standard input takes NAME from "
        "-o FILE: name a file");
  }
  return DONE;
}

// What the options ask for together; 0 or the usage error's status.
int check_command_line(const CommandLine& line) {
  // Has to come before check_one_input, which reads the first input.
  if (line.run.inputs.empty()) return usage_error("no input file");
  if (int status = check_one_input(line.run)) return status;
  if (line.run.sauce && !line.run.rip) {
    return usage_error("--sauce adds to the RIP files: give --rip too");
  }
  if (line.run.options.pages && line.start_given) {
    return usage_error("--pages writes every row from the first: it takes no --start");
  }
  // Only standard output is refused: -o with a file name goes together with --pages, the later
  // pages taking numbered names.
  if (line.run.options.pages && line.run.output == "-") {
    return usage_error("--pages writes files: it cannot write to standard output (-o -)");
  }
  return DONE;
}

int parse_command_line(int argc, const char* const* argv, CommandLine& line) {
  OptionRefusal refusal = read_command_line(argc, argv, OPTIONS, line, line.run.inputs);
  // A refusal is looked at before help and version, so a wrong option reported by the reader is an
  // error even beside --help.
  if (refusal.reason != NOT_REFUSED) return usage_error(refusal_text(refusal));
  // Leaves before the combinations are judged; otherwise --help alone would end in "no input
  // file".
  if (line.help || line.version) return DONE;
  return check_command_line(line);
}

}  // namespace

// A non-zero status from parsing has already been explained to the user, so it is returned without
// another message. When both --help and --version are given, the help is printed and the version
// is not.
int run_ansiflat(int argc, const char* const* argv) {
  CommandLine line;
  if (int status = parse_command_line(argc, argv, line)) return status;
  if (line.help) {
    std::fputs(help_text().c_str(), stdout);
    return DONE;
  }
  if (line.version) {
    std::printf("ansiflat %s\n", ANSIFLAT_VERSION);
    return DONE;
  }
  return run_inputs(line.run);
}

}  // namespace zux::flat
