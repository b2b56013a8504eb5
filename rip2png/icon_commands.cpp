// Icons: |1I puts an icon file on the screen, in any of |1P's modes and onto the clipboard
// too if asked. Icon files are Borland images, as getimage wrote them: the width and height
// less one, two bytes each, low byte first, then each row as four bit planes of a byte every
// eight pixels, the first plane the highest bit of a pixel's colour (intensity, then red, green
// and blue), as a RIP terminal draws an icon file that has one plane set. The files come from the
// folder --icons names; one not given is drawn as the protocol asks, a box that says so.
#include <algorithm>
#include <cctype>
#include <string>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

// The image of an icon file; false when the bytes are cut short.
static bool read_icn(std::string_view bytes, Clipboard& image) {
  auto word = [&](std::size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
  };
  if (bytes.size() < 4) return false;
  image.width = word(0) + 1;
  image.height = word(2) + 1;
  std::size_t row_bytes = static_cast<std::size_t>(image.width + 7) / 8;
  if (bytes.size() < 4 + static_cast<std::size_t>(image.height) * 4 * row_bytes) return false;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      std::size_t at = 4 + (static_cast<std::size_t>(y) * 4 + plane) * row_bytes;
      for (int x = 0; x < image.width; ++x) {
        bool bit =
            static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(x / 8)]) & (0x80 >> (x % 8));
        image.pixels[static_cast<std::size_t>(y * image.width + x)] |=
            static_cast<uint8_t>(bit << (3 - plane));
      }
    }
  }
  return true;
}

std::string icon_folder_name(std::string_view name, std::string_view extension) {
  std::string file(name);
  if (file.find('.') == std::string::npos) file += extension;
  for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return file;
}

// A dotted box with the file's name in it, where the icon would be.
static Rect missing_box(Renderer& r, const std::string& name, Point at) {
  int width = static_cast<int>(name.size()) * GLYPH_SIZE + 2 * GLYPH_SIZE;
  Rect box{at.x, at.y, at.x + std::min(width, SCREEN_WIDTH) - 1, at.y + 3 * GLYPH_SIZE - 1};
  Pen pen = r.state.pen;
  pen.colour = 15;
  pen.xor_mode = false;
  pen.thickness = 1;
  pen.line_pattern = 0x3333;
  draw_rectangle(r.screen, pen, {box.x0, box.y0}, {box.x1, box.y1});
  draw_label(r, {at.x + GLYPH_SIZE, at.y + GLYPH_SIZE}, name, 15);
  ++r.report.missing_icons[printable(name)];
  return box;
}

Rect put_icon(Renderer& r, std::string_view name, Point at, int mode, bool to_clipboard) {
  std::string file = icon_folder_name(name, ".ICN");
  auto found = r.icon_folder.find(file);
  Clipboard image;
  if (found == r.icon_folder.end() || !read_icn(found->second, image))
    return missing_box(r, file, at);
  Rect corners{at.x, at.y, at.x + image.width - 1, at.y + image.height - 1};
  // An icon that would run off the screen's side or bottom is not shown, nor kept.
  const Rect& port = r.state.pen.viewport;
  if (port.x0 + corners.x1 >= SCREEN_WIDTH || port.y0 + corners.y1 >= SCREEN_HEIGHT) {
    return corners;
  }
  paste_image(r, image, at, mode);
  if (to_clipboard) r.clipboard = std::move(image);
  return corners;
}

// |1I x y mode clipboard:1 reserved:2 file name.
Outcome draw_icon(Renderer& r, std::string_view args) {
  int v[3] = {};
  int clip = 0;
  constexpr std::size_t NAME_AT = 2 + 2 + 2 + 1 + 2;
  if (!read_meganums(args, 3, 2, v) || !read_meganums(args.substr(6), 1, 1, &clip) ||
      args.size() <= NAME_AT || v[2] > 4) {
    return Outcome::BAD_ARGUMENTS;
  }
  put_icon(r, args.substr(NAME_AT), {v[0], v[1]}, v[2], clip == 1);
  return Outcome::DONE;
}

}  // namespace zux::rip2png
