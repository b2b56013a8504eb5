// The conversion driver: the command line, the two files, the segment loop and the one
// error exit that ends every failed run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zux {

// Error codes; 0 is success. The exit status is the code's low byte, so ERR_FATAL exits 255.
constexpr int16_t ERR_FATAL = -1;
constexpr int16_t ERR_FILE = 1;
constexpr int16_t ERR_ARGS = 2;
constexpr int16_t ERR_PARSE = 3;
constexpr int16_t ERR_MEMORY = 4;
constexpr int16_t ERR_PIXEL = 5;

// Ends the current run with `code`: prints the message, the segment line where the code has
// one and the usage line, closes the files (the RIP file keeps what was written, without a
// trailer) and hands the code back as the run's status. It never returns to its caller.
[[noreturn]] void report_error(int16_t code);

// The lines report_error prints for a code: the message, the segment line (segment number
// and held text) where the code has one, and the usage line.
std::string error_text(int16_t code, uint32_t cmd_count, std::string_view segment);

// The output name for an input path: the path up to the first dot of its file-name part
// (after the last "/", "\" or ":"), then ".RIP".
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
