// The page's entry points: the converter and the preview renderer, compiled for the browser.
// The page hands in the bytes of an ANSI file, reads back the RIP file, the console text and
// the drawn screen as RGBA pixels; nothing of the conversion happens in JavaScript.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "render.h"

namespace zux::web {

constexpr int RGBA_BYTES = 4;

// What the page can read back after a conversion, by number.
enum Output : int { RIP = 0, CONSOLE = 1, RIP_NAME = 2, PREVIEW_SUMMARY = 3 };

struct Panel {
  preview::Renderer renderer;
  std::vector<uint8_t> rgba =
      std::vector<uint8_t>(preview::SCREEN_WIDTH * preview::SCREEN_HEIGHT * RGBA_BYTES, 0);
};

struct Page {
  RunResult converted;
  std::string console;
  std::string rip_name;
  std::string preview_summary;
  Panel rip_panel;
};

static Page page;

static void draw_rgba(Panel& panel) {
  const std::vector<uint8_t>& pixels = panel.renderer.screen.pixels;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    uint32_t rgb = preview::EGA_PALETTE[pixels[i]];
    uint8_t* out = &panel.rgba[i * RGBA_BYTES];
    out[0] = static_cast<uint8_t>(rgb >> 16);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb);
    out[3] = 0xFF;
  }
}

static void draw_rip(Panel& panel, std::string_view rip) {
  panel.renderer = preview::Renderer{};
  preview::render_rip(panel.renderer, rip);
  draw_rgba(panel);
}

static const std::string& output(int which) {
  static const std::string none;
  switch (which) {
    case RIP: return page.converted.rip;
    case CONSOLE: return page.console;
    case RIP_NAME: return page.rip_name;
    case PREVIEW_SUMMARY: return page.preview_summary;
    default: return none;
  }
}

}  // namespace zux::web

extern "C" {

// Converts `size` bytes of the file `name` and draws the result; returns the exit status the
// command line would give. The console text is what the command line prints after its banner.
EMSCRIPTEN_KEEPALIVE int zw_convert(const char* input, int size, const char* name) {
  using namespace zux::web;
  page.converted = zux::convert_memory(std::string_view(input, static_cast<std::size_t>(size)));
  page.rip_name = zux::output_name(name);
  page.console = "Output Filename --> " + page.rip_name + "\n" + page.converted.console;
  draw_rip(page.rip_panel, page.converted.rip);
  page.preview_summary = zux::preview::summarize(page.rip_panel.renderer.report);
  return page.converted.status;
}

EMSCRIPTEN_KEEPALIVE const char* zw_output_data(int which) {
  return zux::web::output(which).data();
}

EMSCRIPTEN_KEEPALIVE int zw_output_size(int which) {
  return static_cast<int>(zux::web::output(which).size());
}

// The 640 by 350 RGBA pixels of the RIP file's panel.
EMSCRIPTEN_KEEPALIVE const uint8_t* zw_panel_rgba() {
  return zux::web::page.rip_panel.rgba.data();
}
}
