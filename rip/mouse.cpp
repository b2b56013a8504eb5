#include <string>

#include "rip/rip.h"

namespace zux {

namespace {

// "|1M", the field number "00" (no field is numbered), the four corners, the flags and the
// five reserved digits.
constexpr char MOUSE_COMMAND[] = "|1M00";
constexpr char INVERT_WHILE_PRESSED = '1';
constexpr char KEEP_THE_SCREEN = '0';  // the screen is not cleared before the keys are sent
constexpr char RESERVED[] = "00000";
// The host command's carriage return, as a control character.
constexpr char CARRIAGE_RETURN[] = "^M";
// A control key is written as "^" and the character 64 above it: "^[" sends Esc, "^M" Enter.
constexpr char CONTROL_MARK = '^';
constexpr uint8_t CONTROL_OFFSET = 0x40;
// The control characters a terminal cannot send from a host command: "^@" sends nothing and
// "^^" garbage; Delete (127) and the bytes above it have no "^" form.
constexpr uint8_t NUL = 0x00;
constexpr uint8_t RECORD_SEPARATOR = 0x1E;
constexpr uint8_t DELETE = 0x7F;

// Whether `text` holds `open`, later `close`.
bool holds_pair(std::string_view text, std::string_view open, std::string_view close) {
  std::size_t at = text.find(open);
  return at != std::string_view::npos &&
         text.find(close, at + open.size()) != std::string_view::npos;
}

// The host command that sends `keys`: control keys in their "^" form, the others as typed.
std::string host_command(std::string_view keys) {
  std::string command;
  for (char key : keys) {
    auto byte = static_cast<uint8_t>(key);
    if (byte < ' ') {
      command += CONTROL_MARK;
      command += static_cast<char>(byte + CONTROL_OFFSET);
    } else {
      command += key;
    }
  }
  return command;
}

}  // namespace

bool sends_as_typed(std::string_view keys) {
  for (char key : keys) {
    auto byte = static_cast<uint8_t>(key);
    if (byte == NUL || byte == RECORD_SEPARATOR || byte >= DELETE) return false;
  }
  if (keys.find_first_of("^`$") != std::string_view::npos) return false;
  return keys.find("((") == std::string_view::npos && !holds_pair(keys, "[", "]");
}

int16_t write_mouse_field(RipStream& rip, const int32_t corners[4], std::string_view keys,
                          bool enter) {
  char numbers[8];
  if (!put_meganums(corners, 4, numbers)) return ERR_FATAL;
  rip_put(rip, MOUSE_COMMAND, sizeof MOUSE_COMMAND - 1);
  rip_put(rip, numbers, sizeof numbers);
  char flags[2] = {INVERT_WHILE_PRESSED, KEEP_THE_SCREEN};
  rip_put(rip, flags, sizeof flags);
  rip_put(rip, RESERVED, sizeof RESERVED - 1);
  std::string command = host_command(keys);
  put_escaped(rip, Span{command.data(), command.size(), 0});
  if (enter) rip_put(rip, CARRIAGE_RETURN, sizeof CARRIAGE_RETURN - 1);
  rip_put(rip, RIP_LINE_BREAK, sizeof RIP_LINE_BREAK - 1);
  rip.line_charge = 0;
  return 0;
}

}  // namespace zux
