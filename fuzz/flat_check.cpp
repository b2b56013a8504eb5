#include "fuzz/flat_check.h"

#include <algorithm>
#include <vector>

#include "flatten/check.h"
#include "flatten/rip_file.h"
#include "menu/menu.h"
#include "rip/rip.h"
#include "rip2png/render.h"

namespace zux::flat {

namespace {

// The pages checked of each input: enough to reach the page breaks, few enough for the fuzzer
// to stay fast.
constexpr std::size_t PAGES_CHECKED = 3;

// The input's size picks the options now and then, so that they are fuzzed along with the
// bytes: the width, the first row, pages, and a carriage return after each menu key.
struct Picked {
  FlatOptions options;
  bool enter = false;
};

Picked options_for(std::size_t size) {
  Picked picked;
  if (size % 5 == 0) picked.options.width = 1 + static_cast<int>(size % 200);
  if (size % 7 == 0) picked.options.start = 1 + static_cast<int>(size % 50);
  picked.options.pages = size % 3 == 0;
  picked.enter = size % 2 == 0;
  return picked;
}

// What a click on the item's field must send, as rip2png reads the field back: the keys, a
// control key as a RIP terminal's "^c" ("^[" for Esc), and with `enter` a carriage return,
// "^M", unless the keys end with one.
std::string sent_by(const MenuItem& item, bool enter) {
  std::string text;
  for (char key : item.key) {
    if (static_cast<unsigned char>(key) >= ' ') {
      text += key;
    } else {
      text += '^';
      text += static_cast<char>(key + '@');
    }
  }
  return text + (enter && !item.key.ends_with('\r') ? "^M" : "");
}

// Every hotkey lies on the screen, on one row, and gets a mouse field, or is named as a key
// that cannot be sent, or as one beyond the fields a screen holds; read back from the RIP file,
// each field covers its item's cells and sends its key.
std::string hotkey_fault(const FlatPage& page, bool enter) {
  std::vector<MenuItem> items = find_menu_items(page.window);
  for (const MenuItem& item : items) {
    bool inside = item.row >= 0 && item.row < WINDOW_ROWS && item.first_col >= 0 &&
                  item.first_col <= item.last_col && item.last_col < SCREEN_COLS;
    if (!inside || (item.key.empty() && item.name.empty())) {
      return "hotkey off the screen: " + item.key;
    }
  }
  std::string rip = rip_file(page).rip;
  MouseFields fields = add_mouse_fields(rip, items, enter);
  std::size_t told = fields.unsendable.size() + static_cast<std::size_t>(fields.over_limit);
  if (static_cast<std::size_t>(fields.written) + told != items.size()) {
    return "hotkeys without a field: " + std::to_string(items.size());
  }
  rip2png::Renderer read = rip2png::start_renderer(rip2png::Start::CLEAN);
  rip2png::render_rip(read, rip);
  if (read.fields.size() != static_cast<std::size_t>(fields.written)) {
    return "mouse fields read back: " + std::to_string(read.fields.size()) + " of " +
           std::to_string(fields.written);
  }
  std::size_t next = 0;
  for (const MenuItem& item : items) {
    if (next == read.fields.size()) break;
    const rip2png::MouseField& field = read.fields[next];
    bool over = field.corners.x0 == item.first_col * CELL_PIXELS &&
                field.corners.y0 == item.row * CELL_PIXELS;
    if (!over) continue;  // an item without a field
    if (field.text != sent_by(item, enter)) return "a field sends other than its key: " + item.key;
    ++next;
  }
  return next == read.fields.size() ? "" : "a mouse field over no hotkey";
}

// Where a RIP terminal would read the bytes as commands: a line that begins with "!|", after
// any control bytes (SyncTERM skips a NUL or a SUB at a line's start), or a Ctrl-A or Ctrl-B
// just before a "|" anywhere.
bool reads_as_commands(std::string_view bytes) {
  auto is_control = [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; };
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    std::size_t next = i + 1;
    while (next + 1 < bytes.size() && is_control(bytes[next])) ++next;
    char at = bytes[i];
    if ((at == '\r' || at == '\n') && bytes[next] == '!') return true;
    if ((at == '\x01' || at == '\x02') && bytes[i + 1] == '|') return true;
  }
  return false;
}

// The art's SAUCE record in the RIP file (--sauce) stands after the closing commands, on a
// line of its own, for on their line a "|" starts another command, and no byte of it reads as
// commands; or it is left out, the RIP file as it is.
std::string rip_sauce_fault(const FlatPage& page, const FlatResult& result) {
  std::string rip = rip_file(page).rip;
  RipWithSauce with_record = with_rip_sauce(rip, result);
  if (!with_record.rip.starts_with(rip)) return "the RIP file's SAUCE record changed the drawing";
  if (with_record.left_out && with_record.rip != rip) return "a SAUCE record left out is there";
  // From the RIP file's last byte, which may end a line.
  std::string_view appended = std::string_view(with_record.rip).substr(rip.size() - 1);
  std::string_view same_line = appended.substr(0, appended.find_first_of("\r\n"));
  if (same_line.find('|') != std::string_view::npos) {
    return "the SAUCE record in the RIP file goes on the line of its closing commands";
  }
  if (reads_as_commands(appended)) return "the SAUCE record in the RIP file reads as RIP commands";
  return "";
}

// A page keeps to the subset, zux draws it as the flattener's window from a clean and from a
// hostile start, ansiflat reads it back to the same bytes, SAUCE record included, and its menu
// and its SAUCE record in the RIP file keep their promises.
std::string page_fault(const FlatPage& page, const FlatResult& result, bool enter) {
  std::string fault = subset_fault(page.bytes);
  if (!fault.empty()) return "outside the subset: " + fault;
  fault = drawing_fault(page);
  if (!fault.empty()) return "not the same picture: " + fault;
  FlatResult again = flatten_memory(page.bytes, {});
  if (again.pages.size() != 1 || again.pages.front().bytes != page.bytes) {
    return "flattening again changed the bytes";
  }
  fault = rip_sauce_fault(page, result);
  if (!fault.empty()) return fault;
  return hotkey_fault(page, enter);
}

}  // namespace

std::string flattening_fault(std::string_view input) {
  Picked picked = options_for(input.size());
  FlatResult result = flatten_memory(input, picked.options);
  if (result.status != 0) return "status " + std::to_string(result.status);
  std::size_t pages = std::min(result.pages.size(), PAGES_CHECKED);
  for (std::size_t i = 0; i < pages; ++i) {
    std::string fault = page_fault(result.pages[i], result, picked.enter);
    if (!fault.empty()) return "page " + std::to_string(i + 1) + ": " + fault;
  }
  return "";
}

}  // namespace zux::flat
