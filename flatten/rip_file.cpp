#include "flatten/rip_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "art/art.h"
#include "base/palette.h"
#include "rip/rip.h"

namespace zux::flat {

namespace {

// No colour code: the first colour of the cells drawn after is always written, whatever zux
// wrote last.
constexpr uint8_t NO_CODE = 0xFF;

struct CellRun {
  int row = 0;
  int col = 0;
  uint8_t fg = 7;
  uint8_t bg = BLACK;
  std::string text;
};

// The cells of `drawn_after` from `next` that stand side by side in one row, with one
// background and one foreground; `next` moves past them. No such cell is blank: a blank on any
// background is drawn as a block on black.
CellRun next_run(const FlatPage& page, std::size_t& next) {
  int at = page.drawn_after[next];
  const Cell& first = page.window[static_cast<std::size_t>(at)];
  CellRun run{at / SCREEN_COLS, at % SCREEN_COLS, first.fg, first.bg, ""};
  while (next < page.drawn_after.size()) {
    int here = page.drawn_after[next];
    const Cell& cell = page.window[static_cast<std::size_t>(here)];
    bool beside = here == at + static_cast<int>(run.text.size()) && here / SCREEN_COLS == run.row;
    if (!beside || cell.fg != run.fg || cell.bg != run.bg) break;
    run.text += static_cast<char>(cell.glyph);
    ++next;
  }
  return run;
}

void write_cell_run(RipStream& rip, ColorState& colours, const CellRun& run) {
  set_fill_color(rip, colours, ega_index(run.bg));
  set_draw_color(rip, colours, ega_index(run.fg));
  int32_t bar[4];
  cell_corners(run.row, run.col, run.col + static_cast<int>(run.text.size()) - 1, bar);
  bool line_feed = false;
  write_run(rip, bar, Span{run.text.data(), run.text.size(), 0}, line_feed);
  end_text_run(rip, line_feed);
}

// The commands for the page's cells drawn after, on lines of their own.
std::string cells_drawn_after(const FlatPage& page, bool at_line_start) {
  std::string bytes;
  auto rip = std::make_unique<RipStream>();
  rip->out.memory = &bytes;
  if (!at_line_start) end_text_run(*rip, true);
  ColorState colours{NO_CODE, NO_CODE};
  for (std::size_t next = 0; next < page.drawn_after.size();) {
    write_cell_run(*rip, colours, next_run(page, next));
  }
  rip_flush(*rip);
  return bytes;
}

// The RIP file's type: a RIPscrip file of a 640 by 350 screen in 16 colours.
constexpr uint8_t RIPSCRIPT = 3;
constexpr uint16_t RIP_COLOURS = 16;
constexpr SauceType RIP_SAUCE = {RIPSCRIPT, {SCREEN_WIDTH, SCREEN_HEIGHT, RIP_COLOURS}, false};

}  // namespace

zux::RunResult rip_file(const FlatPage& page) {
  zux::RunResult converted = zux::convert_memory(page.bytes);
  if (converted.status != 0 || page.drawn_after.empty()) return converted;
  std::string& rip = converted.rip;
  std::size_t closing = closing_commands_at(rip);
  bool at_line_start = std::string_view(rip).substr(0, closing).ends_with(RIP_LINE_BREAK);
  rip.insert(closing, cells_drawn_after(page, at_line_start));
  return converted;
}

std::size_t closing_commands_at(std::string_view rip) {
  constexpr std::string_view closing = RIP_TRAILER;
  return rip.ends_with(closing) ? rip.size() - closing.size() : rip.size();
}

void cell_corners(int row, int first_col, int last_col, int32_t corners[4]) {
  corners[0] = first_col * CELL_PIXELS;
  corners[1] = row * CELL_PIXELS;
  corners[2] = (last_col + 1) * CELL_PIXELS - 1;
  corners[3] = std::min((row + 1) * CELL_PIXELS, SCREEN_HEIGHT) - 1;
}

namespace {

bool is_control(char byte) {
  return static_cast<unsigned char>(byte) < ' ' || byte == '\x7F';
}

// Whether a RIP terminal could read commands in `bytes`: a line break, then "!", with any
// control bytes between, which a terminal may skip (SyncTERM skips a NUL or a SUB at a line's
// start), or a Ctrl-A or Ctrl-B just before a "|".
bool starts_commands(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if ((bytes[i] == '\x01' || bytes[i] == '\x02') && bytes[i + 1] == '|') return true;
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    std::size_t next = i + 1;
    while (next < bytes.size() && is_control(bytes[next])) ++next;
    if (next < bytes.size() && bytes[next] == '!') return true;
  }
  return false;
}

}  // namespace

// The record follows the RIP file's closing commands, where a RIP terminal reads on: on their
// line any "|" would start a command, so the record begins a line, which the file's size
// counts, and its text goes without the control bytes that would start commands. Of its
// numbers only the file size can still start commands, the others being fixed or after fixed
// bytes; then the record is left out, as a size made to fit would lie.
RipWithSauce with_rip_sauce(std::string rip, const FlatResult& result) {
  bool at_line_start = rip.empty() || rip.ends_with('\r') || rip.ends_with('\n');
  std::string line_end = at_line_start ? "" : "\r\n";
  std::string record = sauce_for(sauce_text_without_controls(result.sauce),
                                 rip.size() + line_end.size(), RIP_SAUCE, {});
  if (record.empty()) return {std::move(rip), false};
  record.insert(0, line_end);
  std::string from_last_byte = rip.empty() ? record : rip.back() + record;
  if (starts_commands(from_last_byte)) return {std::move(rip), true};
  return {std::move(rip) + record, false};
}

}  // namespace zux::flat
