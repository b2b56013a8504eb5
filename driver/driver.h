// The conversion driver: the command line, the two files, the segment loop and the one
// error exit that ends every failed run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/stem.h"
#include "base/zux.h"

namespace zux {

// The most of one segment that is held and interpreted at a time; a longer segment goes on
// in pieces of this size, each one more run of its text.
constexpr std::size_t SEGMENT_MAX = 1 << 16;

// Ends the current run with `code` by throwing it to where the run started, and never returns
// to its caller. There, in one place, the run closes its files (the RIP file keeps what was
// written, without a trailer), prints the line of an unknown command letter where the
// conversion met one, the message, the segment line where the code has one and the usage
// line, and hands the code back as the run's status. Only the driver calls it: the layers
// below return a status.
[[noreturn]] void report_error(int16_t code);

// The lines report_error prints for a code: the message, the segment line (segment number
// and held text) where the code has one, and the usage line.
std::string error_text(int16_t code, uint32_t cmd_count, std::string_view segment);

struct UnknownCommand;
// The line report_error prints before error_text when the conversion met a command letter it
// does not know.
std::string unknown_command_text(const UnknownCommand& u);

// The output name for an input path: its output_stem (base/stem.h), then RIP_SUFFIX.
std::string output_name(std::string_view input_path);

// What a conversion left behind: the exit status, the console text and the RIP bytes.
struct RunResult {
  int status = 0;
  std::string console;
  std::string rip;
};

// Converts ANSI bytes held in memory, from the RIP header to the trailer or the error exit,
// under the same input and output rules as a file. No banner: that belongs to the program.
RunResult convert_memory(std::string_view input);

// The whole program: banner, argument, files, conversion. Returns the exit status (0..255).
int run_program(int argc, const char* const* argv);

}  // namespace zux
