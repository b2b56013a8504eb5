#include "fuzz/check.h"

#include "driver/driver.h"
#include "rip/rip.h"

namespace zux {

namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Every LF is written as CR LF, so a CR always has an LF after it and an LF a CR before it.
std::string line_end_fault(std::string_view rip) {
  for (std::size_t i = 0; i < rip.size(); ++i) {
    if (rip[i] == '\n' && (i == 0 || rip[i - 1] != '\r'))
      return "LF without CR at RIP byte " + std::to_string(i);
    if (rip[i] == '\r' && (i + 1 == rip.size() || rip[i + 1] != '\n'))
      return "CR alone at RIP byte " + std::to_string(i);
  }
  return "";
}

bool is_possible_status(int status) {
  // In memory no file can fail, but a file error is still a status the converter may give.
  return status == 0 || status == 1 || status == 3 || status == 5 || status == 255;
}

// Success says nothing; a failure names its error and ends with the usage line.
std::string console_fault(const RunResult& r) {
  if (r.status == 0)
    return r.console.empty() ? "" : "console text on success: " + r.console.substr(0, 80);
  std::string message =
      error_text(static_cast<int16_t>(r.status == 255 ? ERR_FATAL : r.status), 0, "");
  std::string_view first_line = std::string_view(message).substr(0, message.find('\n') + 1);
  if (r.console.find(first_line) == std::string::npos)
    return "status " + std::to_string(r.status) + " without its message";
  if (!ends_with(r.console, "Usage:    ZUX [d:[\\path\\]]filename.ANS\n"))
    return "failure without the usage line";
  return "";
}

}  // namespace

std::string conversion_fault(std::string_view input) {
  RunResult r = convert_memory(input);
  if (!is_possible_status(r.status)) return "impossible status " + std::to_string(r.status);
  if (!starts_with(r.rip, RIP_HEADER)) return "RIP does not start with the header";
  if (r.status == 0 && !ends_with(r.rip, RIP_TRAILER)) return "success without the trailer";
  std::string fault = line_end_fault(r.rip);
  if (fault.empty()) fault = console_fault(r);
  return fault;
}

}  // namespace zux
