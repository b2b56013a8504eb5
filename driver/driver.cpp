#include "driver/driver.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "ansi/ansi.h"
#include "rip/rip.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zux {

namespace {

constexpr char ESC = 0x1B;
constexpr char CR = 0x0D;
constexpr char SUB = 0x1A;

constexpr std::size_t INPUT_BLOCK = 1 << 16;

// Delivers the input under the DOS text rules: every CR is dropped and the first SUB ends
// the input. Reads from a file in blocks, or straight from bytes held in memory.
struct InputReader {
  std::FILE* file = nullptr;
  const char* at = nullptr;  // the unread bytes of the current block
  const char* end = nullptr;
  bool exhausted = false;  // no further block will come: end of file, or a SUB was read
  bool ended = false;      // the last read found the end of the input
  char block[INPUT_BLOCK];
};

// Everything one run holds.
struct Run {
  Conversion conv;
  InputReader in;
  uint32_t cmd_count = 0;
  std::size_t seg_len = 0;   // bytes of the segment held, up to its first NUL
  char segbuf[SEGMENT_MAX];  // the raw bytes of the segment held, for the error exit too
};

// Thrown by report_error only, and caught only where a run starts, so a failure anywhere
// below ends the run in one place.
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
  sink_write(run.conv.console,
             error_text(code, run.cmd_count, std::string_view(run.segbuf, run.seg_len)));
}

void close_input(InputReader& in) {
  if (in.file) std::fclose(in.file);
  in.file = nullptr;
}

// Everything written reaches the file; false when a write or the close failed.
bool close_output(RipStream& rip) {
  bool flushed = rip_flush(rip);
  if (!rip.out.file) return flushed;
  bool closed = std::fclose(rip.out.file) == 0;
  rip.out.file = nullptr;
  return flushed && closed;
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

// Fetches the next block; false at the end of the input. A read error ends the run.
bool refill(InputReader& in) {
  if (in.exhausted || !in.file) {
    in.exhausted = true;
    return false;
  }
  std::size_t got = std::fread(in.block, 1, INPUT_BLOCK, in.file);
  if (got == 0) {
    if (std::ferror(in.file)) report_error(ERR_FILE);
    in.exhausted = true;
    return false;
  }
  in.at = in.block;
  in.end = in.block + got;
  return true;
}

// Reads bytes into out until an ESC (consumed, not stored), the end of the input, or cap
// bytes stored. Returns the number stored; goes_on tells that the cap stopped it.
std::size_t collect(InputReader& in, char* out, std::size_t cap, bool& goes_on) {
  std::size_t stored = 0;
  goes_on = false;
  in.ended = false;
  while (stored < cap) {
    if (in.at == in.end && !refill(in)) {
      in.ended = true;
      return stored;
    }
    const char* p = in.at;
    std::size_t room = cap - stored;
    std::size_t avail = static_cast<std::size_t>(in.end - p);
    const char* stop = p + (avail < room ? avail : room);
    const char* run_end = find_any_of(p, stop, ESC, CR, SUB);
    std::memcpy(out + stored, p, static_cast<std::size_t>(run_end - p));
    stored += static_cast<std::size_t>(run_end - p);
    in.at = run_end;
    if (run_end == stop) continue;
    char b = *in.at++;
    if (b == CR) continue;
    if (b == SUB) {
      in.exhausted = true;
      in.at = in.end;
      in.ended = true;
      return stored;
    }
    return stored;  // ESC
  }
  goes_on = true;
  return stored;
}

// The length of a segment as it is converted: a NUL ends it.
std::size_t up_to_nul(const char* bytes, std::size_t n) {
  const void* nul = std::memchr(bytes, '\0', n);
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : n;
}

// The rest of a segment longer than segbuf holds, in pieces of the same size. Pieces after a
// NUL are read and dropped.
void convert_rest_of_segment(Run& run, bool converting) {
  bool goes_on = true;
  while (goes_on) {
    std::size_t got = collect(run.in, run.segbuf, SEGMENT_MAX, goes_on);
    run.seg_len = up_to_nul(run.segbuf, got);
    if (converting && got > 0) continue_text(run.conv, run.segbuf, run.seg_len);
    converting = converting && run.seg_len == got;
  }
}

void convert_segments(Run& run) {
  bool goes_on = false;
  char first[1];
  collect(run.in, first, 1, goes_on);  // the first byte, normally an ESC, is never looked at
  while (!run.in.ended) {
    ++run.cmd_count;
    std::size_t got = collect(run.in, run.segbuf, SEGMENT_MAX, goes_on);
    run.seg_len = up_to_nul(run.segbuf, got);
    if (run.seg_len > 0) {
      int16_t status = parse_segment(run.conv, run.segbuf, run.seg_len);
      if (status != 0) report_error(status);
    }
    if (goes_on) convert_rest_of_segment(run, run.seg_len == got && run.seg_len > 0);
  }
}

void convert(Run& run) {
  write_header(run.conv.rip);
  convert_segments(run);
  write_trailer(run.conv.rip);
}

std::unique_ptr<Run> new_run(const Sink& console) {
  auto run = std::make_unique<Run>();
  run->conv.console = console;
  return run;
}

// A directory opens for reading on some systems but is no input.
std::FILE* open_input(const char* path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  return std::fopen(path, "rb");
}

// An output that is the input itself (the same name, or a link to it) would be emptied
// before it is read.
bool is_same_file(const char* input, const std::string& output) {
  std::error_code ec;
  return std::filesystem::equivalent(input, output, ec);
}

std::string derive_output_name(const char* arg) {
  try {
    return output_name(arg);
  } catch (const std::bad_alloc&) {
    report_error(ERR_MEMORY);
  }
}

void convert_file(Run& run, int argc, const char* const* argv) {
  if (argc != 2) report_error(ERR_ARGS);
  const char* input = argv[1];
  run.in.file = open_input(input);
  if (!run.in.file) report_error(ERR_FILE);
  std::string name = derive_output_name(input);
  sink_write(run.conv.console, "Output Filename --> " + name + "\n");
  if (is_same_file(input, name)) report_error(ERR_FILE);
  run.conv.rip.out.file = std::fopen(name.c_str(), "wb");
  if (!run.conv.rip.out.file) report_error(ERR_FILE);
  convert(run);
  close_input(run.in);
  if (!close_output(run.conv.rip)) report_error(ERR_FILE);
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

std::string output_name(std::string_view input_path) {
  std::size_t name_start = input_path.find_last_of("/\\:");
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  std::string name(input_path.substr(0, input_path.find('.', name_start)));
  return name + ".RIP";
}

RunResult convert_memory(std::string_view input) {
  RunResult result;
  auto run = new_run(Sink{nullptr, &result.console});
  run->conv.rip.out.memory = &result.rip;
  run->in.at = input.data();
  run->in.end = run->in.at + input.size();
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
  sink_write(run->conv.console, BANNER);
  int status = guarded(*run, [&] { convert_file(*run, argc, argv); });
  std::fflush(stdout);
  return status;
}

}  // namespace zux
