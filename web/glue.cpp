// The page's entry points: the converter, the flattener and the preview renderer, compiled
// for the browser. The page hands in the bytes of an ANSI file and reads back the RIP files,
// the flattened art, the console text and the three panels as RGBA pixels; nothing of the
// conversion happens in JavaScript.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "driver/driver.h"
#include "flat.h"
#include "render.h"

namespace zux::web {

constexpr int RGBA_BYTES = 4;

// What the page can read back after a conversion, by number.
enum Output : int {
  RIP = 0,
  CONSOLE = 1,
  RIP_NAME = 2,
  PREVIEW_SUMMARY = 3,
  FLAT_ANSI = 4,
  FLAT_RIP = 5,
  FLAT_MESSAGES = 6,
  FLAT_NAME = 7,
  FLAT_CONSOLE = 8,
};

// The three panels, by number: the flattener's grid, the converter's RIP file alone, and the
// RIP file of the flattened art.
enum PanelId : int { ART = 0, DIRECT = 1, FLATTENED = 2, PANEL_COUNT = 3 };

using Rgba = std::vector<uint8_t>;

struct Page {
  std::string rip_name;
  RunResult converted;
  std::string console;
  std::string preview_summary;
  flat::FlatResult flat;
  std::string flat_messages;
  std::string flat_name;
  RunResult flat_converted;
  preview::Screen screens[PANEL_COUNT];
  Rgba rgba[PANEL_COUNT];
  int equal_pixels = 0;
};

static Page page;

static Rgba to_rgba(const preview::Screen& screen) {
  Rgba rgba(screen.pixels.size() * RGBA_BYTES);
  for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
    uint32_t rgb = preview::EGA_PALETTE[screen.pixels[i]];
    uint8_t* out = &rgba[i * RGBA_BYTES];
    out[0] = static_cast<uint8_t>(rgb >> 16);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb);
    out[3] = 0xFF;
  }
  return rgba;
}

static preview::Screen drawn(std::string_view rip, std::string* summary) {
  preview::Renderer renderer;
  preview::render_rip(renderer, rip);
  if (summary) *summary = preview::summarize(renderer.report);
  return renderer.screen;
}

static int count_equal(const preview::Screen& a, const preview::Screen& b) {
  int equal = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) equal += a.pixels[i] == b.pixels[i];
  return equal;
}

// The lines the command-line ansiflat prints for the file.
static std::string flat_messages(const flat::FlatResult& result, std::string_view name) {
  std::string lines;
  for (const std::string& message : result.messages) {
    lines += "ansiflat: " + std::string(name) + ": " + message + "\n";
  }
  return lines;
}

static void convert(std::string_view input, std::string_view name, int start) {
  page = Page{};
  page.rip_name = output_name(name);
  page.converted = convert_memory(input);
  // The console text the command line prints after its banner.
  page.console = "Output Filename --> " + page.rip_name + "\n" + page.converted.console;
  page.flat = flat::flatten_memory(input, flat::FlatOptions{0, start});
  page.flat_messages = flat_messages(page.flat, name);
  page.flat_name = page.rip_name.substr(0, page.rip_name.size() - std::string_view(".RIP").size());
  page.flat_name += ".FLAT.ANS";
  page.screens[DIRECT] = drawn(page.converted.rip, &page.preview_summary);
  if (page.flat.status == 0) {
    page.flat_converted = convert_memory(page.flat.bytes);
    page.screens[ART] = flat::draw_window(page.flat.window);
    page.screens[FLATTENED] = drawn(page.flat_converted.rip, nullptr);
  }
  page.equal_pixels = count_equal(page.screens[ART], page.screens[FLATTENED]);
  for (int panel = 0; panel < PANEL_COUNT; ++panel) page.rgba[panel] = to_rgba(page.screens[panel]);
}

static const std::string& output(int which) {
  static const std::string none;
  switch (which) {
    case RIP: return page.converted.rip;
    case CONSOLE: return page.console;
    case RIP_NAME: return page.rip_name;
    case PREVIEW_SUMMARY: return page.preview_summary;
    case FLAT_ANSI: return page.flat.bytes;
    case FLAT_RIP: return page.flat_converted.rip;
    case FLAT_MESSAGES: return page.flat_messages;
    case FLAT_NAME: return page.flat_name;
    case FLAT_CONSOLE: return page.flat_converted.console;
    default: return none;
  }
}

}  // namespace zux::web

extern "C" {

// Converts `size` bytes of the file `name`, flattens them with the window starting at art row
// `start`, converts the flattened art and draws the three panels. Returns the exit status
// the command-line zux gives for the file.
EMSCRIPTEN_KEEPALIVE int zw_convert(const char* input, int size, const char* name, int start) {
  zux::web::convert(std::string_view(input, static_cast<std::size_t>(size)), name, start);
  return zux::web::page.converted.status;
}

// The command-line ansiflat's status for the file (0, or 2 for an option out of range), and
// the zux status for the flattened art.
EMSCRIPTEN_KEEPALIVE int zw_flat_status() {
  return zux::web::page.flat.status;
}

EMSCRIPTEN_KEEPALIVE int zw_flat_rip_status() {
  return zux::web::page.flat_converted.status;
}

// The rows the art uses, as the flattener read it.
EMSCRIPTEN_KEEPALIVE int zw_art_rows() {
  return zux::web::page.flat.rows;
}

// How many of the screen's pixels the flattener's grid and the flattened RIP file share.
EMSCRIPTEN_KEEPALIVE int zw_equal_pixels() {
  return zux::web::page.equal_pixels;
}

EMSCRIPTEN_KEEPALIVE const char* zw_output_data(int which) {
  return zux::web::output(which).data();
}

EMSCRIPTEN_KEEPALIVE int zw_output_size(int which) {
  return static_cast<int>(zux::web::output(which).size());
}

// The 640 by 350 RGBA pixels of a panel.
EMSCRIPTEN_KEEPALIVE const uint8_t* zw_panel_rgba(int panel) {
  if (panel < 0 || panel >= zux::web::PANEL_COUNT) return nullptr;
  return zux::web::page.rgba[panel].data();
}
}
