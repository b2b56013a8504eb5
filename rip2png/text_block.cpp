// Text blocks: |1T sets a region, each |1t draws one line of it under the last, left
// justified or spread to both edges, in the current font and colour, and |1E ends it. Lines
// stand three pixels apart, as SyncTERM sets them, and a line below the region is dropped.
#include <algorithm>
#include <vector>

#include "rip2png/commands.h"
#include "rip2png/meganum.h"

namespace zux::rip2png {

constexpr int LINE_GAP = 3;

// |1T x0 y0 x1 y1 reserved.
Outcome begin_text_block(Renderer& r, std::string_view args) {
  int v[4] = {};
  if (!read_meganums(args, 4, 2, v)) return Outcome::BAD_ARGUMENTS;
  r.block.region = {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]),
                    std::max(v[1], v[3])};
  r.block.next_top = r.block.region.y0;
  return Outcome::DONE;
}

// The words of a line, between its spaces.
static std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// The line spread to both edges: the pixels left over shared out between the words' gaps.
static void draw_spread(Renderer& r, Point at, std::string_view text, uint8_t colour) {
  std::vector<std::string_view> words = words_of(text);
  if (words.size() < 2) {
    draw_label(r, at, text, colour);
    return;
  }
  int inked = 0;
  for (std::string_view word : words) inked += text_width(r, word);
  int gaps = static_cast<int>(words.size()) - 1;
  int spare = std::max(r.block.region.x1 - r.block.region.x0 + 1 - inked, 0);
  int x = at.x;
  for (int i = 0; i <= gaps; ++i) {
    std::string_view word = words[static_cast<std::size_t>(i)];
    draw_label(r, {x, at.y}, word, colour);
    x += text_width(r, word) + spare / gaps + (i < spare % gaps ? 1 : 0);
  }
}

// |1t justify text.
Outcome draw_block_line(Renderer& r, std::string_view args) {
  if (args.empty() || (args[0] != '0' && args[0] != '1')) return Outcome::BAD_ARGUMENTS;
  TextBlock& block = r.block;
  int height = text_height(r);
  Point at{block.region.x0, block.next_top};
  block.next_top += height + LINE_GAP;
  if (at.y + height - 1 > block.region.y1) return Outcome::DONE;
  if (args[0] == '1') {
    draw_spread(r, at, args.substr(1), r.state.pen.colour);
  } else {
    draw_label(r, at, args.substr(1), r.state.pen.colour);
  }
  return Outcome::DONE;
}

Outcome end_text_block(Renderer& r, std::string_view) {
  r.block = TextBlock{};
  return Outcome::DONE;
}

}  // namespace zux::rip2png
