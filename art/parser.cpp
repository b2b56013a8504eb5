// The byte parser: a state for each place a byte can stand in a control sequence, and one
// handler for each state. It turns the art into events and leaves what they mean to the
// terminal.
#include <algorithm>

#include "art/art.h"

namespace zux::flat {

namespace {

constexpr uint8_t FIRST_GLYPH = 0x20;   // the bytes below are C0 controls
constexpr int MAX_PARAM_VALUE = 99999;  // larger values clamp: they mean "far" all the same
constexpr uint8_t BEL = 0x07;
constexpr uint8_t MUSIC_END = 0x0E;  // ANSI music runs up to Ctrl-N

// What a handler did with a byte. AGAIN: the byte ends what was being read without belonging
// to it; the handler went back to GROUND, where the byte is read again as itself.
enum class Step : uint8_t { TAKEN, EVENT, AGAIN };

bool is_glyph(char c) {
  return static_cast<uint8_t>(c) >= FIRST_GLYPH;
}

bool in_range(uint8_t c, uint8_t low, uint8_t high) {
  return c >= low && c <= high;
}

// ANSI music: ESC [ M, ESC [ N or ESC [ | with no parameters, then notes up to Ctrl-N.
bool is_music(uint8_t final, const Parser& p) {
  return !p.has_param_bytes && !p.private_or_intermediate &&
         (final == 'M' || final == 'N' || final == '|');
}

bool opens_string(uint8_t c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

void end_param(Parser& p) {
  if (p.params.count < MAX_PARAMS)
    p.params.values[static_cast<std::size_t>(p.params.count++)] = p.value;
  p.value = -1;
}

// The event that a handler ends with.
Step emit(Event& event, EventKind kind, uint8_t byte, bool private_or_intermediate = false,
          const Params* params = nullptr) {
  event = Event{};
  event.kind = kind;
  event.byte = byte;
  event.private_or_intermediate = private_or_intermediate;
  event.params = params;
  return Step::EVENT;
}

// A final byte 0x40-0x7E.
Step finish_csi(Parser& p, uint8_t final, Event& event) {
  if (p.has_param_bytes) end_param(p);
  if (is_music(final, p)) {
    p.state = ParseState::MUSIC;
    return Step::TAKEN;
  }
  p.state = ParseState::GROUND;
  return emit(event, EventKind::CSI, final, p.private_or_intermediate, &p.params);
}

// Glyphs are read as runs by next_event; here come the C0 bytes.
Step in_ground(Parser& p, uint8_t byte, Event& event) {
  if (byte == static_cast<uint8_t>(ESC)) {
    p.state = ParseState::ESCAPE;
    return Step::TAKEN;
  }
  return emit(event, EventKind::CONTROL, byte);
}

// After an ESC. An ESC followed by a byte that does not start a sequence is dropped.
Step in_escape(Parser& p, uint8_t byte, Event& event) {
  p.state = ParseState::GROUND;
  if (byte == '[') {
    p = Parser{};
    p.state = ParseState::CSI_PARAMS;
    return Step::TAKEN;
  }
  if (opens_string(byte)) {
    p.state = ParseState::STRING;
    return emit(event, EventKind::STRING, byte);
  }
  if (in_range(byte, 0x20, 0x2F)) {
    p.state = ParseState::ESCAPE_INTERMEDIATE;
    return Step::TAKEN;
  }
  if (!in_range(byte, 0x30, 0x7E)) return Step::AGAIN;
  return emit(event, EventKind::ESCAPE, byte);
}

Step in_escape_intermediate(Parser& p, uint8_t byte, Event& event) {
  if (in_range(byte, 0x20, 0x2F)) return Step::TAKEN;
  p.state = ParseState::GROUND;
  if (!in_range(byte, 0x30, 0x7E)) return Step::AGAIN;
  return emit(event, EventKind::ESCAPE, byte, true);
}

// Parameter bytes 0x30-0x3F: digits, separators and private markers.
Step in_csi_params(Parser& p, uint8_t byte, Event& event) {
  if (in_range(byte, 0x30, 0x3F)) {
    p.has_param_bytes = true;
    if (in_range(byte, '0', '9')) {
      p.value = std::min(std::max(p.value, 0) * 10 + (byte - '0'), MAX_PARAM_VALUE);
    } else if (byte == ';' || byte == ':') {
      end_param(p);
    } else {
      p.private_or_intermediate = true;
    }
    return Step::TAKEN;
  }
  if (in_range(byte, 0x20, 0x2F)) {
    p.private_or_intermediate = true;
    p.state = ParseState::CSI_INTERMEDIATE;
    return Step::TAKEN;
  }
  if (in_range(byte, 0x40, 0x7E)) return finish_csi(p, byte, event);
  p.state = ParseState::GROUND;
  return Step::AGAIN;
}

Step in_csi_intermediate(Parser& p, uint8_t byte, Event& event) {
  if (in_range(byte, 0x20, 0x2F)) return Step::TAKEN;
  if (in_range(byte, 0x40, 0x7E)) return finish_csi(p, byte, event);
  p.state = ParseState::GROUND;
  return Step::AGAIN;
}

// OSC, DCS, APC, PM and SOS strings run to ST (ESC \) or BEL.
Step in_string(Parser& p, uint8_t byte, Event&) {
  if (byte == BEL) p.state = ParseState::GROUND;
  if (byte == static_cast<uint8_t>(ESC)) p.state = ParseState::STRING_ESCAPE;
  return Step::TAKEN;
}

Step in_string_escape(Parser& p, uint8_t byte, Event&) {
  if (byte == '\\')
    p.state = ParseState::GROUND;
  else if (byte != static_cast<uint8_t>(ESC))
    p.state = ParseState::STRING;
  return Step::TAKEN;
}

Step in_music(Parser& p, uint8_t byte, Event&) {
  if (byte == MUSIC_END) p.state = ParseState::GROUND;
  return Step::TAKEN;
}

Step step(Parser& p, uint8_t byte, Event& event) {
  switch (p.state) {
    case ParseState::GROUND: return in_ground(p, byte, event);
    case ParseState::ESCAPE: return in_escape(p, byte, event);
    case ParseState::ESCAPE_INTERMEDIATE: return in_escape_intermediate(p, byte, event);
    case ParseState::CSI_PARAMS: return in_csi_params(p, byte, event);
    case ParseState::CSI_INTERMEDIATE: return in_csi_intermediate(p, byte, event);
    case ParseState::STRING: return in_string(p, byte, event);
    case ParseState::STRING_ESCAPE: return in_string_escape(p, byte, event);
    case ParseState::MUSIC: return in_music(p, byte, event);
  }
  return Step::TAKEN;  // no state is left out: the compiler warns of one missing above
}

}  // namespace

bool next_event(Parser& parser, std::string_view bytes, std::size_t& at, Event& event) {
  while (at < bytes.size()) {
    if (parser.state == ParseState::GROUND && is_glyph(bytes[at])) {
      std::size_t start = at;
      while (at < bytes.size() && is_glyph(bytes[at])) ++at;
      event = Event{};
      event.kind = EventKind::TEXT;
      event.text = bytes.substr(start, at - start);
      return true;
    }
    auto byte = static_cast<uint8_t>(bytes[at]);
    Step taken = step(parser, byte, event);
    if (taken != Step::AGAIN) ++at;
    if (taken == Step::EVENT) return true;
  }
  return false;
}

}  // namespace zux::flat
