// Reading an input, whole or in pieces: the SAUCE record, how the art is encoded, and the
// terminal that reads it, once more as a modern terminal where the art was made for one.
#include <algorithm>
#include <string>

#include "art/art.h"

namespace zux::flat {

void begin_reading(Reading& r, std::string_view tail, std::size_t input_size, int width) {
  Sauce sauce = read_sauce(tail, input_size);
  r.sauce = sauce;
  Terminal& t = r.terminal;
  t.width = width > 0 ? width : sauce.width > 0 ? std::min(sauce.width, MAX_WIDTH) : DEFAULT_WIDTH;
  t.ice = sauce.ice;
  t.notes.unmarked_sauce = sauce.present;  // until a SUB comes before the record
  t.grid.cols = std::min(t.width, SCREEN_COLS);
  r.start = t;
  r.art_end = sauce.present ? sauce.art_end : input_size;
}

bool made_for_modern(const Notes& notes) {
  return notes.bright_forms > 0 || notes.extended_colour > 0 || notes.osc_strings > 0;
}

namespace {

// The art in the next piece, and where the art now stands.
std::string_view next_art(Reading& r, std::string_view piece) {
  piece = piece.substr(0, r.art_end > r.read ? r.art_end - r.read : 0);
  std::size_t sub = piece.find(SUB);
  r.ended = r.ended_by_sub = sub != std::string_view::npos;
  if (r.ended) r.terminal.notes.unmarked_sauce = 0;
  piece = piece.substr(0, sub);
  r.read += piece.size();
  if (r.ended_by_sub) r.sub_at = r.read;
  r.ended = r.ended || r.read >= r.art_end;
  return piece;
}

}  // namespace

void look_at_piece(Reading& r, std::string_view piece) {
  if (!r.ended) check_utf8(r.looked, next_art(r, piece));
}

void start_reading(Reading& r) {
  r.utf8 = !r.sauce.names_font && reads_as_utf8(r.looked);
  r.terminal.notes.unmarked_sauce = r.start.notes.unmarked_sauce;
  r.read = 0;
  r.ended = r.ended_by_sub = false;
}

void read_piece(Reading& r, std::string_view piece) {
  if (r.ended) return;
  std::string_view art = next_art(r, piece);
  if (r.utf8) {
    interpret(r.terminal, decode_utf8(r.decoder, art));
  } else {
    interpret(r.terminal, art);
  }
  if (!r.terminal.modern && made_for_modern(r.terminal.notes)) r.ended = r.read_again = true;
}

bool read_again(Reading& r) {
  if (!r.read_again) return false;
  r.terminal = r.start;
  r.terminal.modern = true;
  r.decoder = Utf8Reader{};
  r.read_again = false;
  start_reading(r);
  return true;
}

void read_whole(Reading& r, std::string_view input) {
  look_at_piece(r, input);
  start_reading(r);
  do read_piece(r, input);
  while (read_again(r));
}

Terminal read_art(std::string_view input, int width) {
  Reading r;
  begin_reading(r, input, input.size(), width);
  read_whole(r, input);
  return r.terminal;
}

}  // namespace zux::flat
