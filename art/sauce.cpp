#include <algorithm>
#include <string>

#include "art/art.h"

namespace zux::flat {

// A SAUCE record is the last 128 bytes of the file.
constexpr std::size_t RECORD_SIZE = 128;
constexpr std::string_view SIGNATURE = "SAUCE00";
constexpr std::size_t FILE_SIZE = 90;
constexpr std::size_t DATA_TYPE = 94;
constexpr std::size_t FILE_TYPE = 95;
constexpr std::size_t TINFO1 = 96;
constexpr std::size_t TINFO4 = 102;
constexpr std::size_t COMMENTS = 104;
constexpr std::size_t FLAGS = 105;
constexpr std::size_t FONT_NAME = 106;
// The title, the author, the group and the date: text, as are the comment lines.
constexpr std::size_t TEXT_FIELDS = 7;
constexpr std::size_t TEXT_FIELDS_END = FILE_SIZE;

// Comment lines stand before the record, after a five-byte "COMNT", 64 bytes each.
constexpr std::size_t COMMENT_ID_SIZE = 5;
constexpr std::size_t COMMENT_LINE_SIZE = 64;
constexpr std::string_view COMMENT_ID = "COMNT";

// Data type 1 is character art; its file types 0, 1 and 2 (ASCII, ANSi, ANSiMation) give
// the width in TInfo1 and iCE colours in bit 0 of the flags.
constexpr unsigned char CHARACTER = 1;
constexpr unsigned char LAST_TEXT_TYPE = 2;
constexpr unsigned char ICE_COLOURS = 1;

bool ends_in_sauce(std::string_view bytes) {
  return bytes.size() >= RECORD_SIZE &&
         bytes.substr(bytes.size() - RECORD_SIZE).starts_with(SIGNATURE);
}

namespace {

// Whether the comment lines that the record counts stand before it, after their "COMNT": a
// count without them is a fault of the record, and the bytes before it are art.
bool has_comments(std::string_view tail, std::size_t input_size, std::size_t comments) {
  std::size_t block = RECORD_SIZE + comments;
  return comments > COMMENT_ID_SIZE && block <= input_size && block <= tail.size() &&
         tail.substr(tail.size() - block).starts_with(COMMENT_ID);
}

// Whether the font name is given: a name of one of the fonts of 256 glyphs that art is drawn
// in, such as "IBM VGA", or any other.
bool names_font(std::string_view record) {
  char first = record[FONT_NAME];
  return first != '\0' && first != ' ';
}

}  // namespace

Sauce read_sauce(std::string_view tail, std::size_t input_size) {
  Sauce sauce;
  if (input_size < tail.size() || !ends_in_sauce(tail)) return sauce;
  std::string_view record = tail.substr(tail.size() - RECORD_SIZE);
  sauce.present = true;
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(record[at]); };
  std::size_t comments =
      byte(COMMENTS) > 0 ? COMMENT_ID_SIZE + COMMENT_LINE_SIZE * byte(COMMENTS) : 0;
  bool commented = has_comments(tail, input_size, comments);
  sauce.art_end = input_size - RECORD_SIZE - (commented ? comments : 0);
  sauce.kept = tail.substr(tail.size() - RECORD_SIZE - (commented ? comments : 0));
  if (!commented) sauce.kept[COMMENTS] = 0;
  sauce.names_font = names_font(record);
  if (byte(DATA_TYPE) != CHARACTER || byte(FILE_TYPE) > LAST_TEXT_TYPE) return sauce;
  sauce.width = byte(TINFO1) | (byte(TINFO1 + 1) << 8);
  sauce.ice = (byte(FLAGS) & ICE_COLOURS) != 0;
  return sauce;
}

std::string blank_sauce() {
  std::string record(RECORD_SIZE, '\0');
  record.replace(0, SIGNATURE.size(), SIGNATURE);
  record.replace(TEXT_FIELDS, TEXT_FIELDS_END - TEXT_FIELDS, TEXT_FIELDS_END - TEXT_FIELDS, ' ');
  return record;
}

namespace {

void put_little_endian(std::string& record, std::size_t at, std::size_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) record[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// The font of CP437's 256 glyphs, the one flattened art is drawn in.
constexpr std::string_view CP437_FONT = "IBM VGA";

std::string sauce_for(std::string_view kept, std::size_t file_size, const SauceType& type,
                      const SauceMarks& marks) {
  if (kept.size() < RECORD_SIZE) return "";
  std::string record(kept.substr(kept.size() - RECORD_SIZE));
  constexpr std::size_t MOST_FILE_SIZE = 0xFFFFFFFF;
  put_little_endian(record, FILE_SIZE, std::min(file_size, MOST_FILE_SIZE), 4);
  record[DATA_TYPE] = static_cast<char>(CHARACTER);
  record[FILE_TYPE] = static_cast<char>(type.file_type);
  for (std::size_t i = 0; i < 3; ++i) put_little_endian(record, TINFO1 + 2 * i, type.info[i], 2);
  if (type.keeps_flags) {
    record[FLAGS] =
        static_cast<char>((record[FLAGS] & ~ICE_COLOURS) | (marks.ice ? ICE_COLOURS : 0));
    if (marks.cp437 && !names_font(record)) {
      record.replace(FONT_NAME, RECORD_SIZE - FONT_NAME, RECORD_SIZE - FONT_NAME, '\0');
      record.replace(FONT_NAME, CP437_FONT.size(), CP437_FONT);
    }
  } else {
    put_little_endian(record, TINFO4, 0, 2);
    record[FLAGS] = 0;
    record.replace(FONT_NAME, RECORD_SIZE - FONT_NAME, RECORD_SIZE - FONT_NAME, '\0');
  }
  return SUB + std::string(kept.substr(0, kept.size() - RECORD_SIZE)) + record;
}

std::string sauce_text_without_controls(std::string kept) {
  auto blank_controls = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      auto byte = static_cast<unsigned char>(kept[i]);
      if (byte < ' ' || byte == 0x7F) kept[i] = ' ';
    }
  };
  if (kept.size() < RECORD_SIZE) return kept;
  std::size_t record = kept.size() - RECORD_SIZE;
  if (record > 0) blank_controls(COMMENT_ID_SIZE, record);
  blank_controls(record + TEXT_FIELDS, record + TEXT_FIELDS_END);
  return kept;
}

}  // namespace zux::flat
