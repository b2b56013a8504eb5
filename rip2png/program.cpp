#include "rip2png/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/formats.h"
#include "base/options.h"
#include "base/paths.h"
#include "rip2png/input_check.h"
#include "rip2png/picture.h"
#include "rip2png/png_file.h"
#include "rip2png/render.h"

namespace zux::rip2png {

constexpr const char* USAGE = "usage: rip2png [--scale N] [--aspect] [--hostile] IN.RIP OUT.png\n";

constexpr const char* HELP =
    "Draws IN.RIP on the 640 by 350, 16-colour EGA screen of a RIP terminal and saves the\n"
    "screen as OUT.png. A file with no RIP command is refused; one that ends without its\n"
    "closing |# is drawn as far as it goes, with a warning.\n"
    "\n"
    "  --scale N   every screen pixel becomes N by N pixels (N from 1 to 8, default 1)\n"
    "  --aspect    stretch the 350 rows to 480, the 4:3 shape of an EGA monitor\n"
    "  --hostile   draw on a screen that is not clean, to show what a file relies on: the\n"
    "              screen in coloured stripes, and no colour, fill, font size or text\n"
    "              window at its default\n"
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
  std::vector<std::string> files;
};

static void set_scale(Request& request, const OptionValue& value) {
  request.scale = value.number;
}

static void set_aspect(Request& request, const OptionValue&) {
  request.aspect = true;
}

static void set_hostile(Request& request, const OptionValue&) {
  request.start = Start::HOSTILE;
}

static void ask_help(Request& request, const OptionValue&) {
  request.action = SHOW_HELP;
}

static void ask_version(Request& request, const OptionValue&) {
  request.action = SHOW_VERSION;
}

constexpr Option<Request> OPTIONS[] = {
    {.name = "--scale", .takes = TAKES_NUMBER, .low = 1, .high = MAX_SCALE, .apply = set_scale},
    {.name = "--aspect", .apply = set_aspect},
    {.name = "--hostile", .apply = set_hostile},
    {.name = "--help", .apply = ask_help},
    {.name = "--version", .apply = ask_version},
};

static int usage_error(const std::string& message) {
  std::fprintf(stderr, "rip2png: %s\n%s", message.c_str(), USAGE);
  return 2;
}

// rip2png's words for a refusal: a value that is missing or wrong, by what it must be.
static std::string refusal_text(const OptionRefusal& refusal) {
  if (refusal.reason == UNKNOWN_OPTION) return "unknown option " + refusal.given;
  if (refusal.reason == TAKES_NO_VALUE) return refusal.given + " takes no value";
  const Option<Request>& option = OPTIONS[refusal.option];
  std::string value =
      "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
  return refusal.given + (refusal.reason == NEEDS_A_VALUE ? " needs " : " takes ") + value;
}

static int read_request(Request& request, int argc, const char* const* argv) {
  OptionRefusal refusal = read_command_line(argc, argv, OPTIONS, request, request.files);
  if (refusal.reason != NOT_REFUSED) return usage_error(refusal_text(refusal));
  if (request.action == CONVERT && request.files.size() != 2) {
    return usage_error("needs IN.RIP and OUT.png");
  }
  return 0;
}

// False with errno set when the file cannot be opened or read (a directory, say).
static bool read_file(const char* path, std::string& bytes) {
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return false;
  char chunk[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, n);
  bool ok = !std::ferror(in);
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

static int convert(const Request& request) {
  const char* in = request.files[0].c_str();
  const char* out = request.files[1].c_str();
  std::string bytes;
  if (!read_file(in, bytes)) {
    std::fprintf(stderr, "rip2png: cannot read %s: %s\n", in, std::strerror(errno));
    return 1;
  }
  std::string_view format = other_format(bytes);
  if (!format.empty()) return refuse(in, std::string(format) + ", not a RIP file");
  if (same_file(in, out)) {
    std::fprintf(stderr, "rip2png: %s: the picture would replace the RIP file\n", out);
    return 1;
  }
  Renderer renderer = start_renderer(request.start);
  render_rip(renderer, bytes);
  std::string nothing = nothing_to_draw(bytes, renderer.report);
  if (!nothing.empty()) return refuse(in, nothing);
  std::fprintf(stderr, "rip2png: %s: %s\n", in, summarize(renderer.report).c_str());
  if (!renderer.report.closed) {
    std::fprintf(stderr, "rip2png: %s: warning: no closing |#, the file may be cut short\n", in);
  }
  std::string error;
  if (!write_png(make_picture(renderer.screen, request.scale, request.aspect), out, error)) {
    std::fprintf(stderr, "rip2png: cannot write %s: %s\n", out, error.c_str());
    return 1;
  }
  return 0;
}

int run_rip2png(int argc, const char* const* argv) {
  Request request;
  if (int status = read_request(request, argc, argv)) return status;
  switch (request.action) {
    case SHOW_HELP: std::printf("%s%s", USAGE, HELP); return 0;
    case SHOW_VERSION: std::printf("rip2png %s\n", ZUX_VERSION); return 0;
    case CONVERT: break;
  }
  return convert(request);
}

}  // namespace zux::rip2png
