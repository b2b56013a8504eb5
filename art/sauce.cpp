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
constexpr std::size_t COMMENTS = 104;
constexpr std::size_t FLAGS = 105;
constexpr std::size_t FONT_NAME = 106;

// Comment lines stand before the record, after a five-byte "COMNT", 64 bytes each.
constexpr std::size_t COMMENT_ID_SIZE = 5;
constexpr std::size_t COMMENT_LINE_SIZE = 64;

// Data type 1 is character art; its file types 0, 1 and 2 (ASCII, ANSi, ANSiMation) give
// the width in TInfo1 and iCE colours in bit 0 of the flags.
constexpr unsigned char CHARACTER = 1;
constexpr unsigned char LAST_TEXT_TYPE = 2;
constexpr unsigned char ICE_COLOURS = 1;

bool ends_in_sauce(std::string_view bytes) {
  return bytes.size() >= RECORD_SIZE &&
         bytes.substr(bytes.size() - RECORD_SIZE).starts_with(SIGNATURE);
}

Sauce read_sauce(std::string_view tail, std::size_t input_size) {
  Sauce sauce;
  if (input_size < tail.size() || !ends_in_sauce(tail)) return sauce;
  std::string_view record = tail.substr(tail.size() - RECORD_SIZE);
  sauce.present = true;
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(record[at]); };
  std::size_t comments = COMMENT_ID_SIZE + COMMENT_LINE_SIZE * byte(COMMENTS);
  sauce.art_end = input_size - RECORD_SIZE;
  if (byte(COMMENTS) > 0 && comments <= sauce.art_end) sauce.art_end -= comments;
  std::size_t kept = input_size - sauce.art_end;
  bool comments_read = kept > RECORD_SIZE && kept <= tail.size();
  sauce.kept = comments_read ? tail.substr(tail.size() - kept) : record;
  if (!comments_read) sauce.kept[COMMENTS] = 0;
  if (byte(DATA_TYPE) != CHARACTER || byte(FILE_TYPE) > LAST_TEXT_TYPE) return sauce;
  sauce.width = byte(TINFO1) | (byte(TINFO1 + 1) << 8);
  sauce.ice = (byte(FLAGS) & ICE_COLOURS) != 0;
  return sauce;
}

namespace {

void put_little_endian(std::string& record, std::size_t at, std::size_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) record[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string sauce_for(std::string_view kept, std::size_t file_size, const SauceType& type,
                      bool ice) {
  if (kept.size() < RECORD_SIZE) return "";
  std::string record(kept.substr(kept.size() - RECORD_SIZE));
  constexpr std::size_t MOST_FILE_SIZE = 0xFFFFFFFF;
  put_little_endian(record, FILE_SIZE, std::min(file_size, MOST_FILE_SIZE), 4);
  record[DATA_TYPE] = static_cast<char>(CHARACTER);
  record[FILE_TYPE] = static_cast<char>(type.file_type);
  for (std::size_t i = 0; i < 3; ++i) put_little_endian(record, TINFO1 + 2 * i, type.info[i], 2);
  if (type.keeps_flags) {
    record[FLAGS] = static_cast<char>((record[FLAGS] & ~ICE_COLOURS) | (ice ? ICE_COLOURS : 0));
  } else {
    record[FLAGS] = 0;
    record.replace(FONT_NAME, RECORD_SIZE - FONT_NAME, RECORD_SIZE - FONT_NAME, '\0');
  }
  return SUB + std::string(kept.substr(0, kept.size() - RECORD_SIZE)) + record;
}

}  // namespace zux::flat
