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

// Whether `text` holds `open`, later `close`.
bool holds_pair(std::string_view text, std::string_view open, std::string_view close) {
  std::size_t at = text.find(open);
  return at != std::string_view::npos &&
         text.find(close, at + open.size()) != std::string_view::npos;
}

}  // namespace

bool sends_as_typed(std::string_view keys) {
  if (keys.find_first_of("^`") != std::string_view::npos) return false;
  return !holds_pair(keys, "$", "$") && !holds_pair(keys, "[", "]") &&
         !holds_pair(keys, "((", "))");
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
  put_escaped(rip, Span{keys.data(), keys.size(), 0});
  if (enter) rip_put(rip, CARRIAGE_RETURN, sizeof CARRIAGE_RETURN - 1);
  rip_put(rip, RIP_LINE_BREAK, sizeof RIP_LINE_BREAK - 1);
  rip.line_charge = 0;
  return 0;
}

}  // namespace zux
