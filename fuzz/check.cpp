#include "fuzz/check.h"

#include <algorithm>

#include "driver/driver.h"
#include "rip/rip.h"

namespace zux {

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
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

// Every LF is written as CR LF, so a CR always has an LF after it and an LF a CR before it.
void check_rip_piece(RipCheck& check, std::string_view piece) {
  const std::size_t header_len = sizeof RIP_HEADER - 1;
  const std::size_t trailer_len = sizeof RIP_TRAILER - 1;
  for (char c : piece) {
    if (check.fault.empty() && c == '\n' && check.last != '\r')
      check.fault = "LF without CR at RIP byte " + std::to_string(check.size);
    if (check.fault.empty() && check.last == '\r' && c != '\n')
      check.fault = "CR alone at RIP byte " + std::to_string(check.size - 1);
    if (static_cast<unsigned char>(c) >= 0x80) ++check.glyphs;
    check.last = c;
    ++check.size;
  }
  if (check.head.size() < header_len) check.head += piece.substr(0, header_len - check.head.size());
  check.tail += piece.substr(piece.size() - std::min(piece.size(), trailer_len));
  if (check.tail.size() > trailer_len) check.tail.erase(0, check.tail.size() - trailer_len);
}

std::string rip_fault(const RipCheck& check, bool want_trailer) {
  if (!check.fault.empty()) return check.fault;
  if (check.last == '\r') return "CR alone at the end";
  if (check.head != RIP_HEADER) return "RIP does not start with the header";
  if (want_trailer && check.tail != RIP_TRAILER) return "no trailer";
  return "";
}

std::string conversion_fault(std::string_view input) {
  RunResult r = convert_memory(input);
  if (!is_possible_status(r.status)) return "impossible status " + std::to_string(r.status);
  RipCheck check;
  check_rip_piece(check, r.rip);
  std::string fault = rip_fault(check, r.status == 0);
  return fault.empty() ? console_fault(r) : fault;
}

}  // namespace zux
