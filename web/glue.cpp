// The page's entry points: the converter, the flattener and the preview renderer, compiled
// for the browser. The page hands in the files of one run, one after the other, and reads
// back each file's RIP files, flattened art, console text and messages, its panels as RGBA
// pixels and the mouse fields that rip2png reads in each RIP file; nothing of the conversion
// happens in JavaScript.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ansiflat/outputs.h"
#include "base/formats.h"
#include "driver/driver.h"
#include "flatten/flatten.h"
#include "flatten/picture.h"
#include "rip2png/render.h"

namespace zux::web {

// The RIP file of zux alone is NAME.ZUX.RIP. The flattened files' names keep to their stem
// (input_stem), which ends at the input name's first dot or, for a name that ends as an
// output's, is the whole name, so no flattened file of the run can take it.
constexpr std::string_view DIRECT_MARK = ".ZUX";

// What the page can read back of a file, by number; from FLAT_CONSOLE on, of one page.
enum Output : int {
  RIP = 0,
  CONSOLE = 1,
  RIP_NAME = 2,
  PREVIEW_SUMMARY = 3,
  FLAT_MESSAGES = 4,
  FLAT_CONSOLE = 5,
  FLAT_ANSI = 6,
  FLAT_RIP = 7,
  FLAT_NAME = 8,
  FLAT_RIP_NAME = 9,
  NOTES = 10,
};

// A file's numbers, by number.
enum Fact : int {
  ZUX_STATUS = 0,
  FLAT_STATUS = 1,
  FLAT_RIP_STATUS = 2,
  ART_ROWS = 3,
  PAGE_COUNT = 4,
  EQUAL_PIXELS = 5,
  DRAWN_RIP = 6,  // 1 for a RIP file handed in, drawn as it is rather than converted
};

// A page's numbers, by number.
enum PageFact : int { FIRST_ROW = 0, PAGE_EQUAL_PIXELS = 1, FIELD_COUNT = 2 };

// The numbers of a mouse field: its corners in pixels, inclusive.
enum FieldFact : int { FIELD_X0 = 0, FIELD_Y0 = 1, FIELD_X1 = 2, FIELD_Y1 = 3 };

// The panels, by number: the art of a page as an ANSI viewer draws it, the RIP file of zux
// alone, and the RIP file of a page of the flattened art.
enum PanelId : int { ART = 0, DIRECT = 1, FLATTENED = 2 };

// What the page asks of ansiflat, as bits: --menu, and --menu-enter with it.
enum RunFlag : int { MENU = 1, MENU_ENTER = 2 };

// One page of the flattened art, as the command line writes it: STEM.FLAT.ANS and STEM.RIP.
struct Sheet {
  std::string flat_name;
  std::string rip_name;
  flat::FlatPage page;
  RunResult converted;
  std::vector<rip2png::MouseField> fields;  // as rip2png reads them in the RIP file
  rip2png::Screen screen;                   // the RIP file as rip2png draws it
  int equal_pixels = 0;
};

// One file of the run.
struct FileRun {
  std::string name;      // as the page handed it in
  std::string rip_name;  // the RIP file of zux alone
  RunResult converted;
  rip2png::Screen screen;  // the RIP file of zux alone as rip2png draws it
  std::string console;
  std::string preview_summary;
  int flat_status = 0;
  int art_rows = 0;
  std::vector<std::string> notes;  // what ansiflat says about the file, a line each
  std::vector<Sheet> sheets;
  bool drawn_rip = false;  // a RIP file handed in: its one sheet is the file as drawn
};

// The files of the run, in the order the page handed them in.
static std::vector<FileRun> run;

// The flattener's options and pages: every art row of the file, page 1 first.
constexpr flat::FlatOptions FLAT_OPTIONS{.pages = true};

static rip2png::Renderer rendered(std::string_view rip) {
  rip2png::Renderer renderer;
  rip2png::render_rip(renderer, rip);
  return renderer;
}

// The lines ansiflat prints for the file, each after `prefix`.
static std::string said(const FileRun& file, const std::string& prefix) {
  std::string lines;
  for (const std::string& note : file.notes) lines += prefix + note + "\n";
  return lines;
}

// A page as the command line writes it, drawn by rip2png, and the pixels it shares with the art.
static Sheet drawn_sheet(flat::PageOutput& output) {
  Sheet sheet{.flat_name = output.names.flat,
              .rip_name = output.names.rip,
              .page = *output.page,
              .converted = std::move(output.converted)};
  rip2png::Renderer renderer = rendered(sheet.converted.rip);
  sheet.fields = std::move(renderer.fields);
  sheet.screen = std::move(renderer.screen);
  sheet.equal_pixels = static_cast<int>(
      rip2png::count_agreeing(flat::draw_art(sheet.page.art), flat::screen_image(sheet.screen),
                              rip2png::SCREEN_WIDTH, rip2png::SCREEN_HEIGHT));
  return sheet;
}

// The files of the flattened art, as the command line plans them for `ansiflat --pages --rip`
// (with --menu and --menu-enter where `flags` asks), each page drawn.
static void flatten(FileRun& file, std::string_view input, const std::string& stem, int flags) {
  flat::FlatResult result = flat::flatten_memory(input, FLAT_OPTIONS);
  file.flat_status = result.status;
  file.art_rows = result.rows;
  file.notes = result.messages;
  if (result.status != 0) return;
  flat::ArtOutputs outputs = flat::art_outputs(result, stem, {},
                                               {.rip = true,
                                                .sauce = false,
                                                .menu = (flags & MENU) != 0,
                                                .menu_enter = (flags & MENU_ENTER) != 0});
  for (flat::PageOutput& output : outputs.pages) file.sheets.push_back(drawn_sheet(output));
  file.notes.insert(file.notes.end(), outputs.messages.begin(), outputs.messages.end());
}

static void convert(std::string_view input, std::string_view name, int flags) {
  FileRun& file = run.emplace_back();
  file.name = name;
  std::string stem = flat::input_stem(name);
  file.rip_name = flat::rip_file_name(stem + std::string(DIRECT_MARK));
  file.converted = convert_memory(input);
  // The console text the command line prints after its banner.
  file.console = "Output Filename --> " + output_name(name) + "\n" + file.converted.console;
  rip2png::Renderer renderer = rendered(file.converted.rip);
  file.preview_summary = rip2png::summarize(renderer.report);
  file.screen = std::move(renderer.screen);
  flatten(file, input, stem, flags);
}

// A RIP file handed in, drawn by rip2png as it is: one sheet holds its bytes, its picture
// and its mouse fields, and the summary says what rip2png met in it.
static void draw_rip_file(std::string_view input, std::string_view name) {
  FileRun& file = run.emplace_back();
  file.drawn_rip = true;
  Sheet& sheet = file.sheets.emplace_back();
  sheet.rip_name = std::string(name);
  sheet.converted.rip = std::string(input);
  rip2png::Renderer renderer = rendered(input);
  file.preview_summary = rip2png::summarize(renderer.report);
  sheet.fields = std::move(renderer.fields);
  sheet.screen = std::move(renderer.screen);
  file.screen = sheet.screen;
}

static int worst_flat_rip_status(const FileRun& file) {
  for (const Sheet& sheet : file.sheets) {
    if (sheet.converted.status != 0) return sheet.converted.status;
  }
  return 0;
}

static int fact(const FileRun& file, int which) {
  int equal = 0;
  switch (which) {
    case ZUX_STATUS: return file.converted.status;
    case FLAT_STATUS: return file.flat_status;
    case FLAT_RIP_STATUS: return worst_flat_rip_status(file);
    case ART_ROWS: return file.art_rows;
    case PAGE_COUNT: return static_cast<int>(file.sheets.size());
    case EQUAL_PIXELS:
      for (const Sheet& sheet : file.sheets) equal += sheet.equal_pixels;
      return equal;
    case DRAWN_RIP: return file.drawn_rip ? 1 : 0;
    default: return -1;
  }
}

static const std::string& page_output(const Sheet& sheet, int which) {
  switch (which) {
    case FLAT_ANSI: return sheet.page.bytes;
    case FLAT_RIP: return sheet.converted.rip;
    case FLAT_CONSOLE: return sheet.converted.console;
    case FLAT_NAME: return sheet.flat_name;
    default: return sheet.rip_name;
  }
}

static const std::string& output(const FileRun& file, int page, int which) {
  static const std::string none;
  static std::string lines;  // the notes as asked for, until the next call
  switch (which) {
    case RIP: return file.converted.rip;
    case CONSOLE: return file.console;
    case RIP_NAME: return file.rip_name;
    case PREVIEW_SUMMARY: return file.preview_summary;
    case FLAT_MESSAGES: return lines = said(file, "ansiflat: " + file.name + ": ");
    case NOTES: return lines = said(file, "");
    default: break;
  }
  bool known = which >= FLAT_CONSOLE && which <= FLAT_RIP_NAME && page >= 0 &&
               page < static_cast<int>(file.sheets.size());
  return known ? page_output(file.sheets[static_cast<std::size_t>(page)], which) : none;
}

static rip2png::RgbImage panel(const FileRun& file, int page, int which) {
  if (which == DIRECT) return flat::screen_image(file.screen);
  if (page < 0 || page >= static_cast<int>(file.sheets.size())) {
    return flat::screen_image(rip2png::Screen{});
  }
  const Sheet& sheet = file.sheets[static_cast<std::size_t>(page)];
  if (which == ART) return flat::draw_art(sheet.page.art);
  return flat::screen_image(sheet.screen);
}

static int field_fact(const rip2png::MouseField& field, int which) {
  switch (which) {
    case FIELD_X0: return field.corners.x0;
    case FIELD_Y0: return field.corners.y0;
    case FIELD_X1: return field.corners.x1;
    case FIELD_Y1: return field.corners.y1;
    default: return -1;
  }
}

// The picture's pixels with an opaque alpha after each, as a canvas takes them.
static const uint8_t* to_rgba(const rip2png::RgbImage& image) {
  constexpr uint8_t OPAQUE = 0xFF;
  static std::vector<uint8_t> rgba;
  rgba.clear();
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    rgba.insert(rgba.end(), {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2], OPAQUE});
  }
  return rgba.data();
}

static const FileRun* file_at(int file) {
  bool known = file >= 0 && file < static_cast<int>(run.size());
  return known ? &run[static_cast<std::size_t>(file)] : nullptr;
}

static const Sheet* sheet_at(int file, int page) {
  const FileRun* known = file_at(file);
  bool has = known && page >= 0 && page < static_cast<int>(known->sheets.size());
  return has ? &known->sheets[static_cast<std::size_t>(page)] : nullptr;
}

static const rip2png::MouseField* field_at(int file, int page, int field) {
  const Sheet* sheet = sheet_at(file, page);
  bool has = sheet && field >= 0 && field < static_cast<int>(sheet->fields.size());
  return has ? &sheet->fields[static_cast<std::size_t>(field)] : nullptr;
}

}  // namespace zux::web

using zux::web::field_at;
using zux::web::file_at;
using zux::web::sheet_at;

extern "C" {

// Forgets the files of the last run.
EMSCRIPTEN_KEEPALIVE void zw_new_run() {
  zux::web::run.clear();
}

// What the `size` bytes at `head` plainly are instead of ANSI art ("a PNG image"), by the
// table ansiflat refuses files by, or "".
EMSCRIPTEN_KEEPALIVE const char* zw_other_format(const char* head, int size) {
  return zux::other_format(std::string_view(head, static_cast<std::size_t>(size)), zux::ART_READER)
      .data();
}

// Converts `size` bytes of the file `name` with zux alone, flattens them into pages,
// converts every page, with mouse fields on its hotkeys where `flags` (RunFlag) asks, and
// counts the pixels each page's RIP file shares with the art. Returns the file's number in
// the run.
EMSCRIPTEN_KEEPALIVE int zw_convert(const char* input, int size, const char* name, int flags) {
  zux::web::convert(std::string_view(input, static_cast<std::size_t>(size)), name, flags);
  return static_cast<int>(zux::web::run.size()) - 1;
}

// Draws `size` bytes of the RIP file `name` as rip2png does, without converting anything.
// Returns the file's number in the run.
EMSCRIPTEN_KEEPALIVE int zw_draw_rip(const char* input, int size, const char* name) {
  zux::web::draw_rip_file(std::string_view(input, static_cast<std::size_t>(size)), name);
  return static_cast<int>(zux::web::run.size()) - 1;
}

// The statuses of zux alone, of the flattener (0, or 2 for an option out of range) and of
// zux on the flattened pages; the art's rows, the pages, and the equal pixels of all pages.
EMSCRIPTEN_KEEPALIVE int zw_fact(int file, int which) {
  const zux::web::FileRun* known = file_at(file);
  return known ? zux::web::fact(*known, which) : -1;
}

// The first art row on a page, the pixels its RIP file shares with the art, and the mouse
// fields of its RIP file.
EMSCRIPTEN_KEEPALIVE int zw_page_fact(int file, int page, int which) {
  const zux::web::Sheet* sheet = sheet_at(file, page);
  if (!sheet) return -1;
  switch (which) {
    case zux::web::FIRST_ROW: return sheet->page.first_row;
    case zux::web::PAGE_EQUAL_PIXELS: return sheet->equal_pixels;
    case zux::web::FIELD_COUNT: return static_cast<int>(sheet->fields.size());
    default: return -1;
  }
}

// A corner of mouse field `field` (counted from 0) of a page, in pixels.
EMSCRIPTEN_KEEPALIVE int zw_field_fact(int file, int page, int field, int which) {
  const zux::rip2png::MouseField* known = field_at(file, page, field);
  return known ? zux::web::field_fact(*known, which) : -1;
}

// What a click on the field sends, as its text holds it, ending in a NUL.
EMSCRIPTEN_KEEPALIVE const char* zw_field_text(int file, int page, int field) {
  const zux::rip2png::MouseField* known = field_at(file, page, field);
  return known ? known->text.c_str() : "";
}

// What a click on the field sends, in words ("Esc", "\"M\" then Enter"), ending in a NUL; held
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* zw_field_sends(int file, int page, int field) {
  static std::string words;
  const zux::rip2png::MouseField* known = field_at(file, page, field);
  words = known ? zux::rip2png::field_sends(known->text) : "";
  return words.c_str();
}

// An output of a file, or of one of its pages (counted from 0), held until the next run.
EMSCRIPTEN_KEEPALIVE const char* zw_output_data(int file, int page, int which) {
  const zux::web::FileRun* known = file_at(file);
  return known ? zux::web::output(*known, page, which).data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int zw_output_size(int file, int page, int which) {
  const zux::web::FileRun* known = file_at(file);
  return known ? static_cast<int>(zux::web::output(*known, page, which).size()) : 0;
}

// The screen's size, and a panel of a file drawn as RGBA pixels, valid until the next call.
EMSCRIPTEN_KEEPALIVE int zw_screen_width() {
  return zux::rip2png::SCREEN_WIDTH;
}

EMSCRIPTEN_KEEPALIVE int zw_screen_height() {
  return zux::rip2png::SCREEN_HEIGHT;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* zw_panel_rgba(int file, int page, int panel) {
  const zux::web::FileRun* known = file_at(file);
  if (!known) return nullptr;
  return zux::web::to_rgba(zux::web::panel(*known, page, panel));
}
}
