#include "driver/driver.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "ansi/ansi.h"
#include "base/paths.h"
#include "driver/input.h"
#include "rip/rip.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zux {

namespace {

// The RIP file is written in blocks of this size, see open_output.
constexpr std::size_t OUTPUT_BLOCK = 1 << 16;

// Everything one run holds.
struct Run {
  Sink console;
  Conversion conv;
  InputReader in;
  uint32_t cmd_count = 0;
  // The piece of the segment being converted, up to its first NUL, as the error exit shows
  // it: in the input block, or in segbuf when it crossed a block edge.
  std::string_view segment;
  char segbuf[SEGMENT_MAX];
  char file_buffer[OUTPUT_BLOCK];  // the RIP file's, see open_output
};

// Thrown by report_error only, and caught only where a run starts, so that a failure anywhere
// in the driver ends the run in one place.
struct RunEnded {
  int16_t code;
};

const char* const BANNER =
    "ZUX, Ansi To Rip Conversion Utility.\n"
    "Written by the zux developers.\n"
    "Version " ZUX_VERSION
    "\n"
    "\n"
    "With thanks to the ANSI artists and sysops who keep their screens alive.\n"
    "\n";

void print_error(const Run& run, int16_t code) {
  if (run.conv.unknown.seen) sink_write(run.console, unknown_command_text(run.conv.unknown));
  sink_write(run.console, error_text(code, run.cmd_count, run.segment));
}

// Everything written reaches the file: 0, or ERR_FILE when a write or the close failed.
int16_t close_output(RipStream& rip) {
  int16_t status = rip_flush(rip);
  if (!rip.out.file) return status;
  bool closed = std::fclose(rip.out.file) == 0;
  rip.out.file = nullptr;
  return closed ? status : ERR_FILE;
}

// The error exit: the files closed with what they hold, then the messages, so that no console
// text can reach a file that took the console's closed descriptor. Returns the status.
int end_run(Run& run, int16_t code) {
  close_input(run.in);
  close_output(run.conv.rip);
  print_error(run, code);
  return static_cast<unsigned char>(code);
}

template <class Steps>
int guarded(Run& run, Steps steps) {
  try {
    steps();
    return 0;
  } catch (const RunEnded& ended) {
    return end_run(run, ended.code);
  }
}

// A failed write to the RIP file comes first: it happened while the segment was converted.
void end_if_failed(const Run& run, int16_t status) {
  if (run.conv.rip.failed) report_error(ERR_FILE);
  if (status != 0) report_error(status);
}

// A read error ends the run before anything of the piece it cut short is converted.
Piece next_piece(Run& run, char* buffer, std::size_t cap) {
  Piece piece = next_piece(run.in, buffer, cap);
  if (run.in.failed) report_error(ERR_FILE);
  return piece;
}

// The piece being converted, where the error exit shows it.
Piece held(Run& run, const Piece& piece) {
  run.segment = std::string_view(piece.kept.bytes, piece.kept.n);
  return piece;
}

// A segment whole in the input block is shorter than a block, so it is one piece.
static_assert(INPUT_BLOCK <= SEGMENT_MAX);

// The first piece of a segment, the one that holds its command.
Piece first_piece(Run& run) {
  Piece piece;
  if (!next_whole_segment(run.in, piece)) piece = next_piece(run, run.segbuf, SEGMENT_MAX);
  return held(run, piece);
}

// The pieces after the first of a segment longer than SEGMENT_MAX, each one more run of its
// text while no NUL has been met.
void convert_rest(Run& run, Piece piece) {
  bool converting = piece.kept.n == piece.n && piece.kept.n > 0;
  while (!piece.last) {
    piece = held(run, next_piece(run, run.segbuf, SEGMENT_MAX));
    if (converting && piece.n > 0) end_if_failed(run, continue_text(run.conv, piece.kept));
    converting = converting && piece.kept.n == piece.n;
  }
}

// A segment is converted a piece at a time: the first holds the command, the others go on
// with its text. What follows a NUL is read and dropped.
void convert_segment(Run& run) {
  Piece piece = first_piece(run);
  if (piece.kept.n > 0) end_if_failed(run, parse_segment(run.conv, piece.kept));
  if (!piece.last) convert_rest(run, piece);
}

void convert_segments(Run& run) {
  char first[1];
  next_piece(run, first, 1);  // the first byte, normally an ESC, is never looked at
  while (!run.in.ended) {
    ++run.cmd_count;
    convert_segment(run);
  }
}

void convert(Run& run) {
  write_header(run.conv.rip);
  convert_segments(run);
  write_trailer(run.conv.rip);
}

std::unique_ptr<Run> new_run(const Sink& console) {
  auto run = std::make_unique<Run>();
  run->console = console;
  return run;
}

// A directory opens for reading on some systems but is no input.
std::FILE* open_input(const char* path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  return std::fopen(path, "rb");
}

std::string derive_output_name(const char* arg) {
  try {
    return output_name(arg);
  } catch (const std::bad_alloc&) {
    report_error(ERR_MEMORY);
  }
}

// The RIP file is written at offsets that are multiples of OUTPUT_BLOCK, in whole blocks but
// for the last, whatever the sizes the RipStream hands over: the system stores such writes in
// its file cache at less cost than the same bytes cut at other places. The bytes are the
// same. Larger blocks cost the system more on outputs of a few GiB.
void open_output(Run& run, const std::string& name) {
  run.conv.rip.out.file = std::fopen(name.c_str(), "wb");
  if (!run.conv.rip.out.file) report_error(ERR_FILE);
  std::setvbuf(run.conv.rip.out.file, run.file_buffer, _IOFBF, sizeof run.file_buffer);
}

void convert_file(Run& run, int argc, const char* const* argv) {
  if (argc != 2) report_error(ERR_ARGS);
  const char* input = argv[1];
  run.in.file = open_input(input);
  if (!run.in.file) report_error(ERR_FILE);
  std::string name = derive_output_name(input);
  sink_write(run.console, "Output Filename --> " + name + "\n");
  // An output that is the input itself would be emptied before it is read.
  if (same_file(input, name)) report_error(ERR_FILE);
  open_output(run, name);
  convert(run);
  close_input(run.in);
  if (close_output(run.conv.rip) != 0) report_error(ERR_FILE);
}

}  // namespace

[[noreturn]] void report_error(int16_t code) {
  throw RunEnded{code};
}

std::string error_text(int16_t code, uint32_t cmd_count, std::string_view segment) {
  std::string text;
  switch (code) {
    case ERR_FATAL: text = "A Fatal Error has occurred! Exiting.\n"; break;
    case ERR_FILE: text = "ERROR: File error has occurred.\n"; break;
    case ERR_ARGS: text = "ERROR: Incorrect number of Arguments.\n"; break;
    case ERR_PARSE: text = "ERROR: A parsing error has occurred.\n"; break;
    case ERR_MEMORY: text = "ERROR: Memory allocation error.\n"; break;
    case ERR_PIXEL: text = "ERROR: converting cursor to pixel\n"; break;
    default: text = "ERROR: Undefined error has occurred.\n"; break;
  }
  if (code != ERR_FATAL && code != ERR_FILE && code != ERR_ARGS) {
    text += "Ansi Command #" + std::to_string(cmd_count) + " ";
    text += segment;
    text += "\n";
  }
  return text + "Usage:    ZUX [d:[\\path\\]]filename.ANS\n";
}

std::string unknown_command_text(const UnknownCommand& u) {
  std::string line = "Error Command ";
  line += u.final;
  line += ", Curx " + std::to_string(u.curx) + ",Cury " + std::to_string(u.cury);
  line += ", Text " + u.text + ", Args";
  for (int16_t arg : u.args) line += ", " + std::to_string(arg);
  return line + "\n";
}

std::string output_name(std::string_view input_path) {
  return output_stem(input_path) + std::string(RIP_SUFFIX);
}

RunResult convert_memory(std::string_view input) {
  RunResult result;
  auto run = new_run(Sink{nullptr, &result.console});
  run->conv.rip.out.memory = &result.rip;
  run->in.memory = input;
  result.status = guarded(*run, [&] {
    convert(*run);
    rip_flush(run->conv.rip);
  });
  return result;
}

int run_program(int argc, const char* const* argv) {
#ifdef _WIN32
  // Console lines end in LF alone, as everywhere else.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
#ifdef SIGPIPE
  // A reader that went away must not end the conversion: console output is only a report.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  auto run = new_run(Sink{stdout, nullptr});
  sink_write(run->console, BANNER);
  int status = guarded(*run, [&] { convert_file(*run, argc, argv); });
  std::fflush(stdout);
  return status;
}

}  // namespace zux
