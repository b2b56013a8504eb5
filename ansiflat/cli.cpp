#include "ansiflat/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ansiflat/flat.h"
#include "ansiflat/stages.h"
#include "driver/driver.h"

namespace zux::flat {

namespace {

constexpr int DONE = 0;
constexpr int FILE_ERROR = 1;
constexpr int USAGE_ERROR = 2;

constexpr const char* USAGE =
    "Usage: ansiflat [OPTIONS] IN.ANS\n"
    "Reads ANSI art as ANSI art viewers show it and writes the same picture as ANSI that zux\n"
    "draws exactly, to NAME.FLAT.ANS beside IN.ANS; \"zux NAME.FLAT.ANS\" then writes NAME.RIP.\n"
    "\n"
    "Options:\n"
    "  -o FILE      write the flattened art to FILE; \"-o -\" writes it to standard output\n"
    "  --rip        also convert the flattened art as zux does and write NAME.RIP beside IN.ANS\n"
    "  --width N    read the art N columns wide (default: the SAUCE width, else 80)\n"
    "  --start ROW  the first art row of the window shown on the RIP screen (default 1)\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 a file cannot be read or written, 2 a wrong command line.\n";

struct CommandLine {
  std::string input;
  std::string output;  // empty: NAME.FLAT.ANS beside the input
  bool rip = false;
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

bool read_number(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  errno = 0;
  long number = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

// Options that take a value accept it as the next argument or after "=".
struct OptionEntry {
  const char* name = "";
  bool takes_value = false;
  bool (*apply)(CommandLine&, const char* value) = nullptr;
};

bool set_output(CommandLine& line, const char* value) {
  line.output = value;
  return !line.output.empty();
}
bool set_rip(CommandLine& line, const char*) {
  return line.rip = true;
}
bool set_width(CommandLine& line, const char* value) {
  return read_number(value, 1, MAX_WIDTH, line.options.width);
}
bool set_start(CommandLine& line, const char* value) {
  return read_number(value, 1, MAX_ROWS, line.options.start);
}
bool set_help(CommandLine& line, const char*) {
  return line.help = true;
}
bool set_version(CommandLine& line, const char*) {
  return line.version = true;
}

constexpr OptionEntry OPTIONS[] = {
    {"-o", true, set_output},          {"--rip", false, set_rip},   {"--width", true, set_width},
    {"--start", true, set_start},      {"--help", false, set_help}, {"-h", false, set_help},
    {"--version", false, set_version},
};

const OptionEntry* find_option(std::string_view name) {
  for (const OptionEntry& entry : OPTIONS) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

int parse_command_line(int argc, const char* const* argv, CommandLine& line) {
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
      if (!line.input.empty()) return usage_error("one input file, please");
      line.input = arg;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    std::size_t equals = arg.find('=');
    std::string name(arg.substr(0, equals));
    const OptionEntry* option = find_option(name);
    if (!option) return usage_error("unknown option " + std::string(arg));
    std::string value;
    if (option->takes_value) {
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return usage_error(name + " needs a value");
      }
    } else if (equals != std::string_view::npos) {
      return usage_error(name + " takes no value");
    }
    if (!option->apply(line, value.c_str())) {
      return usage_error("bad value for " + name + ": \"" + value + "\"");
    }
  }
  if (line.help || line.version) return DONE;
  if (line.input.empty()) return usage_error("no input file");
  return DONE;
}

constexpr std::size_t PIECE_SIZE = std::size_t{1} << 16;
constexpr std::streamoff SAUCE_TAIL = 128;

bool cannot_read(const std::string& path) {
  say("cannot read " + path + ": " + std::strerror(errno != 0 ? errno : EIO));
  return false;
}

// Reads the input a piece at a time, after the SAUCE record at its end, so that memory
// stays bounded however large the input is.
bool flatten_input(const std::string& path, const FlatOptions& options, FlatResult& result) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    say("cannot read " + path + ": it is a directory");
    return false;
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  file.seekg(0, std::ios::end);
  std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size < 0) return cannot_read(path);
  std::string tail(static_cast<std::size_t>(std::min(size, SAUCE_TAIL)), '\0');
  file.seekg(size - static_cast<std::streamoff>(tail.size()));
  file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  file.seekg(0);
  if (!file) return cannot_read(path);
  Flattening f;
  begin_flattening(f, tail, static_cast<std::size_t>(size), options);
  std::string piece(PIECE_SIZE, '\0');
  while (!f.ended && file) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    flatten_piece(f, std::string_view(piece.data(), static_cast<std::size_t>(file.gcount())));
  }
  if (file.bad()) return cannot_read(path);
  result = finish_flattening(f);
  return true;
}

bool write_file(const std::string& path, const std::string& bytes) {
  bool to_stdout = path == "-";
  std::FILE* file = to_stdout ? stdout : std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = (to_stdout ? std::fflush(file) == 0 : file && std::fclose(file) == 0) && ok;
  if (!ok)
    say("cannot write " + (to_stdout ? std::string("standard output") : path) + ": " +
        std::strerror(errno));
  return ok;
}

// NAME: the input path up to the first dot of its file name, as zux cuts it.
std::string base_name(const std::string& input) {
  std::string rip = zux::output_name(input);
  return rip.substr(0, rip.size() - std::string_view(".RIP").size());
}

// Whether two paths name one file: the same path once links and dots are resolved, or a
// file that exists under both names (a hard link).
bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  std::filesystem::path resolved_a = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  std::filesystem::path resolved_b = std::filesystem::weakly_canonical(b, error);
  return !error && resolved_a == resolved_b;
}

// The files a run writes never replace the input, nor each other.
bool outputs_are_apart(const CommandLine& line, const std::string& flat, const std::string& rip) {
  const char* clash = nullptr;
  if (flat != "-" && same_file(flat, line.input))
    clash = "the flattened art would replace the input";
  if (line.rip && same_file(rip, line.input)) clash = "the RIP file would replace the input";
  if (line.rip && flat != "-" && same_file(flat, rip)) clash = "-o names the RIP file";
  if (clash) say(line.input + ": " + clash + ": name another file with -o");
  return clash == nullptr;
}

int flatten_file(const CommandLine& line) {
  FlatResult result;
  if (!check_options(line.options, result)) return usage_error(result.messages.front());
  std::string name = base_name(line.input);
  std::string flat = line.output.empty() ? name + ".FLAT.ANS" : line.output;
  std::string rip = name + ".RIP";
  if (!flatten_input(line.input, line.options, result)) return FILE_ERROR;
  if (!outputs_are_apart(line, flat, rip)) return FILE_ERROR;
  for (const std::string& message : result.messages) say(line.input + ": " + message);
  if (!write_file(flat, result.bytes)) return FILE_ERROR;
  if (!line.rip) return DONE;
  zux::RunResult converted = zux::convert_memory(result.bytes);
  if (converted.status != 0) {
    say("the converter stopped with status " + std::to_string(converted.status) + ":\n" +
        converted.console);
    return FILE_ERROR;
  }
  return write_file(rip, converted.rip) ? DONE : FILE_ERROR;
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
  return flatten_file(line);
}

}  // namespace zux::flat
