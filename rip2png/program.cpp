/*
 * Runs the command line: options fill a Request, and each input is read, checked, drawn in memory
 * and then listed or saved. Font and icon folders are loaded into the Request once, before the
 * first input, and every conversion copies them into a new Renderer. Messages go to standard
 * error, which leaves standard output to the field list, the help and the version. The functions
 * hand back exit statuses: 0 for success, 1 for a file or folder that failed, 2 for a wrong
 * command line.
 */
#include "rip2png/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/formats.h"
#include "base/options.h"
#include "base/paths.h"
#include "rip2png/font_files.h"
#include "rip2png/icon_files.h"
#include "rip2png/input_check.h"
#include "rip2png/picture.h"
#include "rip2png/png_file.h"
#include "rip2png/render.h"

namespace zux::rip2png {

constexpr const char* USAGE =
    "usage: rip2png [--scale N] [--aspect] [--hostile] [--outline] [--fields] IN.RIP "
    "[OUT.png]\n"
    "       rip2png [OPTIONS] -d DIR IN.RIP...\n";

constexpr const char* HELP =
    "Draws IN.RIP on the 640 by 350, 16-colour EGA screen of a RIP terminal and saves the\n"
    "screen as OUT.png. A file with no RIP command is refused; one that ends without its\n"
    "closing |# is drawn as far as it goes, with a warning.\n"
    "\n"
    "  --scale N   every screen pixel becomes N by N pixels (N from 1 to 8, default 1)\n"
    "  --aspect    stretch the 350 rows to 480, the 4:3 shape of an EGA monitor\n"
    "  --hostile   draw on a screen that is not clean, to show what a file relies on: the\n"
    "              screen in coloured stripes, and no colour, fill, font size, text\n"
    "              window or text colour at its default\n"
    "  --outline   draw the outline of every mouse field (|1M) in yellow, to show where\n"
    "              clicks go\n"
    "  --fields    list the mouse fields on standard output, one a line: their corners in\n"
    "              pixels, x0,y0-x1,y1, and what a click sends; OUT.png may then be left out\n"
    "  --fonts DIR draw the stroke fonts with the terminal's own font files in DIR (TRIP.CHR,\n"
    "              SANS.CHR...) instead of the Hershey fonts\n"
    "  --icons DIR draw icons (|1I, icon buttons) from the terminal's icon files (.ICN) in\n"
    "              DIR; without it, or without the file, an icon is a box with its name;\n"
    "              the scenes a file plays back (|1R) are the .RIP files there\n"
    "  -d, --dir DIR  draw every IN.RIP into the existing folder DIR, as NAME.png for\n"
    "              NAME.RIP (replacing a NAME.png there); a file that cannot be drawn is\n"
    "              reported and the others are still drawn\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

static_assert(MAX_SCALE == 8, "the help text names the largest scale");

enum Action { CONVERT, SHOW_HELP, SHOW_VERSION };

// What the command line asks for.
struct Request {
  Action action = CONVERT;
  int scale = 1;
  bool aspect = false;
  Start start = Start::CLEAN;
  bool outline = false;
  bool list = false;
  std::string dir;    // with -d: every file is an input, drawn into this folder
  std::string fonts;  // with --fonts: the folder of the terminal's .CHR files
  // Filled from the fonts folder by run_rip2png before any drawing; convert copies it into each
  // renderer.
  Faces faces;
  std::string icon_dir;  // with --icons: the terminal's folder of .ICN and .RIP files
  // Filled from icon_dir in the same way; it stays empty without --icons.
  std::map<std::string, std::string> icon_folder;
  // The arguments that are not options: IN.RIP and perhaps OUT.png, or with -d nothing but inputs.
  std::vector<std::string> files;
};

// The outlines of the mouse fields: yellow, which no RIP default colour is.
constexpr uint8_t OUTLINE_COLOUR = 14;

static void set_scale(Request& request, const OptionValue& value) {
  // Not checked here: the range, 1 to MAX_SCALE, stands in the --scale entry of OPTIONS.
  request.scale = value.number;
}

static void set_aspect(Request& request, const OptionValue&) {
  request.aspect = true;
}

static void set_hostile(Request& request, const OptionValue&) {
  request.start = Start::HOSTILE;
}

static void set_outline(Request& request, const OptionValue&) {
  request.outline = true;
}

static void set_list(Request& request, const OptionValue&) {
  request.list = true;
}

static void set_fonts(Request& request, const OptionValue& value) {
  request.fonts = value.text;
}

static void set_icons(Request& request, const OptionValue& value) {
  request.icon_dir = value.text;
}

static void set_dir(Request& request, const OptionValue& value) {
  request.dir = value.text;
}

static void ask_help(Request& request, const OptionValue&) {
  // Shares its field with --version, so of the two the one applied last wins.
  request.action = SHOW_HELP;
}

static void ask_version(Request& request, const OptionValue&) {
  request.action = SHOW_VERSION;
}

// read_request parses with this table and refusal_text looks a refused option up in it by index,
// so both must use the same array. A TAKES_TEXT option is refused with the words "needs a folder";
// one that takes other text would need its own wording there.
constexpr Option<Request> OPTIONS[] = {
    {.name = "--scale", .takes = TAKES_NUMBER, .low = 1, .high = MAX_SCALE, .apply = set_scale},
    {.name = "--aspect", .apply = set_aspect},
    {.name = "--hostile", .apply = set_hostile},
    {.name = "--outline", .apply = set_outline},
    {.name = "--fields", .apply = set_list},
    {.name = "--dir", .letter = "-d", .takes = TAKES_TEXT, .apply = set_dir},
    {.name = "--fonts", .takes = TAKES_TEXT, .apply = set_fonts},
    {.name = "--icons", .takes = TAKES_TEXT, .apply = set_icons},
    {.name = "--help", .apply = ask_help},
    {.name = "--version", .apply = ask_version},
};

static int usage_error(const std::string& message) {
  std::fprintf(stderr, "rip2png: %s\n%s", message.c_str(), USAGE);
  return 2;
}

// rip2png's words for a refusal: a value that is missing or wrong, by what it must be.
static std::string refusal_text(const OptionRefusal& refusal) {
  // These two reasons are answered from the given text alone; the table is indexed only after
  // them.
  if (refusal.reason == UNKNOWN_OPTION) return "unknown option " + refusal.given;
  if (refusal.reason == TAKES_NO_VALUE) return refusal.given + " takes no value";
  const Option<Request>& option = OPTIONS[refusal.option];
  if (option.takes == TAKES_TEXT) return refusal.given + " needs a folder";
  // For --scale this makes "--scale needs a whole number from 1 to 8" when the value is missing,
  // and "takes" in place of "needs" when it is wrong.
  std::string value =
      "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
  return refusal.given + (refusal.reason == NEEDS_A_VALUE ? " needs " : " takes ") + value;
}

// Returns 0 when the request can be carried out, or 2 once the error and the usage have been
// printed.
static int read_request(Request& request, int argc, const char* const* argv) {
  OptionRefusal refusal = read_command_line(argc, argv, OPTIONS, request, request.files);
  if (refusal.reason != NOT_REFUSED) return usage_error(refusal_text(refusal));
  // With --fields a single file is enough, because the list on standard output is then the result.
  bool listed_only = request.list && request.files.size() == 1;
  // Help and version are let through before the files are counted, so they work with no file
  // named.
  if (request.action != CONVERT) return 0;
  if (!request.dir.empty()) {
    return request.files.empty() ? usage_error("-d needs the RIP files to draw") : 0;
  }
  // Past this check a conversion has at least one file, which run_rip2png relies on when it takes
  // files[0].
  if (request.files.size() != 2 && !listed_only) return usage_error("needs IN.RIP and OUT.png");
  return 0;
}

// False with errno set when the file cannot be opened or read (a directory, say).
static bool read_file(const char* path, std::string& bytes) {
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return false;
  char chunk[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart. An
  // empty file is thus a success with no bytes.
  bool ok = !std::ferror(in);
  // fclose may change errno, and convert still needs the reason of the failed read for its
  // message.
  int saved = errno;
  std::fclose(in);
  errno = saved;
  return ok;
}

// The file is of no use as it is: says why on standard error, for status 1.
static int refuse(const char* in, const std::string& why) {
  std::fprintf(stderr, "rip2png: %s: %s\n", in, why.c_str());
  return 1;
}

// Writes the drawing to `out`, after the summary and any warning.
static int save_picture(const Request& request, const char* in, const char* out,
                        Renderer& renderer) {
  std::fprintf(stderr, "rip2png: %s: %s\n", in, summarize(renderer.report).c_str());
  // Only a warning: the picture is still written and the status stays 0.
  if (!renderer.report.closed) {
    std::fprintf(stderr, "rip2png: %s: warning: no closing |#, the file may be cut short\n", in);
  }
  // Drawn after the whole file, so nothing in it covers the outlines, and before make_picture, so
  // they are enlarged and stretched with the rest.
  if (request.outline) outline_fields(renderer.screen, renderer.fields, OUTLINE_COLOUR);
  std::string error;
  if (!write_png(make_picture(renderer.screen, request.scale, request.aspect), out, error)) {
    std::fprintf(stderr, "rip2png: cannot write %s: %s\n", out, error.c_str());
    return 1;
  }
  return 0;
}

// Draws `in`, and saves the picture as `out` unless it is "".
static int convert(const Request& request, const char* in, const char* out) {
  std::string bytes;
  if (!read_file(in, bytes)) {
    std::fprintf(stderr, "rip2png: cannot read %s: %s\n", in, std::strerror(errno));
    return 1;
  }
  // Looks at the content, not the file name, and comes before any drawing.
  std::string_view format = other_format(bytes, RIP_READER);
  if (!format.empty()) return refuse(in, std::string(format) + ", not a RIP file");
  // Must come before anything is written, or the picture would overwrite its own source. An empty
  // `out` names no file and skips the test.
  if (*out && same_file(in, out)) {
    std::fprintf(stderr, "rip2png: %s: the picture would replace the RIP file\n", out);
    return 1;
  }
  // A new renderer for each file, so that with -d no colours, fields or counts carry over from the
  // input before.
  Renderer renderer = start_renderer(request.start);
  renderer.faces = request.faces;
  renderer.icon_folder = request.icon_folder;
  render_rip(renderer, bytes);
  // Needs the report that render_rip fills, and comes before the list and the picture, so a
  // refused file prints no fields and leaves an existing OUT.png alone.
  std::string nothing = nothing_to_draw(bytes, renderer.report);
  if (!nothing.empty()) return refuse(in, nothing);
  if (request.list) std::fputs(list_fields(renderer.fields).c_str(), stdout);
  // Without an output path the summary and the missing |# warning are not printed either, since
  // save_picture prints them.
  return *out ? save_picture(request, in, out, renderer) : 0;
}

// The picture of each input in the folder: DIR/NAME.png for NAME.RIP. Two inputs of one name
// would write one picture, so the later one is refused.
static int convert_into_folder(const Request& request) {
  // The folder is not created; without it no input is tried.
  if (!std::filesystem::is_directory(request.dir)) {
    std::fprintf(stderr, "rip2png: --dir %s: no such folder\n", request.dir.c_str());
    return 1;
  }
  int status = 0;
  std::set<std::string> written;
  for (const std::string& in : request.files) {
    // Only the last part of the input's path is kept, so A/MENU.RIP and B/MENU.RIP both become
    // MENU.png and the second is refused below.
    std::filesystem::path name = std::filesystem::path(in).filename().replace_extension(".png");
    std::string out = (std::filesystem::path(request.dir) / name).string();
    // insert reports false in `second` when the key is already in the set.
    if (!written.insert(name_key(name.string())).second) {
      std::fprintf(stderr, "rip2png: %s: another input was drawn as %s already\n", in.c_str(),
                   out.c_str());
      status = 1;
      continue;
    }
    // A failure is remembered but does not stop the loop, so the status is 1 if any input failed,
    // even when later ones succeed.
    if (convert(request, in.c_str(), out.c_str()) != 0) status = 1;
  }
  return status;
}

int run_rip2png(int argc, const char* const* argv) {
  Request request;
  // Any status other than 0 ends the run here, with the message already printed.
  if (int status = read_request(request, argc, argv)) return status;
  switch (request.action) {
    case SHOW_HELP: std::printf("%s%s", USAGE, HELP); return 0;
    case SHOW_VERSION: std::printf("rip2png %s\n", ZUX_VERSION); return 0;
    case CONVERT: break;
  }
  if (!request.fonts.empty()) {
    // What is said about the fonts is only passed on and drawing continues, whereas a message
    // about the icon folder below ends the run with 1.
    std::string said = read_font_files(request.fonts, request.faces);
    if (!said.empty()) std::fprintf(stderr, "rip2png: --fonts %s\n", said.c_str());
  }
  if (!request.icon_dir.empty()) {
    std::string said = read_icon_folder(request.icon_dir, request.icon_folder);
    if (!said.empty()) {
      std::fprintf(stderr, "rip2png: --icons %s\n", said.c_str());
      return 1;
    }
  }
  if (!request.dir.empty()) return convert_into_folder(request);
  // A lone file, possible here only with --fields, gets "" as its output, which tells convert to
  // save no picture.
  return convert(request, request.files[0].c_str(),
                 request.files.size() > 1 ? request.files[1].c_str() : "");
}

}  // namespace zux::rip2png
