#include "program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/formats.h"
#include "base/paths.h"
#include "input_check.h"
#include "picture.h"
#include "png_write.h"
#include "render.h"

namespace zux::preview {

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

static_assert(MAX_SCALE == 8, "the help text and the --scale message name the largest scale");

enum Action { CONVERT, SHOW_HELP, SHOW_VERSION };

// What the command line asks for.
struct Request {
  Action action = CONVERT;
  int scale = 1;
  bool aspect = false;
  Start start = Start::CLEAN;
  std::vector<const char*> files;
};

// False when the value cannot be used.
static bool set_scale(Request& request, const char* value) {
  char* end = nullptr;
  errno = 0;
  long scale = std::strtol(value, &end, 10);
  if (errno != 0 || end == value || *end != '\0' || scale < 1 || scale > MAX_SCALE) return false;
  request.scale = static_cast<int>(scale);
  return true;
}

static bool set_aspect(Request& request, const char*) {
  request.aspect = true;
  return true;
}

static bool set_hostile(Request& request, const char*) {
  request.start = Start::HOSTILE;
  return true;
}

static bool ask_help(Request& request, const char*) {
  request.action = SHOW_HELP;
  return true;
}

static bool ask_version(Request& request, const char*) {
  request.action = SHOW_VERSION;
  return true;
}

struct OptionRule {
  const char* name;
  const char* value_hint;  // null for an option without a value
  bool (*apply)(Request&, const char* value);
};

constexpr OptionRule OPTIONS[] = {
    {"--scale", "a whole number from 1 to 8", set_scale},
    {"--aspect", nullptr, set_aspect},
    {"--hostile", nullptr, set_hostile},
    {"--help", nullptr, ask_help},
    {"--version", nullptr, ask_version},
};

static int usage_error(const std::string& message) {
  std::fprintf(stderr, "rip2png: %s\n%s", message.c_str(), USAGE);
  return 2;
}

// Applies the option at argv[*at] (and its value, "--scale 2" or "--scale=2"); 0 or 2.
static int apply_option(Request& request, int argc, const char* const* argv, int* at) {
  std::string arg = argv[*at];
  std::string name = arg.substr(0, arg.find('='));
  for (const OptionRule& rule : OPTIONS) {
    if (name != rule.name) continue;
    const char* value = nullptr;
    if (name.size() < arg.size()) {
      if (!rule.value_hint) return usage_error(name + " takes no value");
      value = argv[*at] + name.size() + 1;
    } else if (rule.value_hint) {
      if (*at + 1 >= argc) return usage_error(name + " needs " + rule.value_hint);
      value = argv[++*at];
    }
    if (!rule.apply(request, value)) return usage_error(name + " takes " + rule.value_hint);
    return 0;
  }
  return usage_error("unknown option " + arg);
}

static int read_command_line(Request& request, int argc, const char* const* argv) {
  bool options_done = false;
  for (int at = 1; at < argc; ++at) {
    const char* arg = argv[at];
    if (!options_done && std::strcmp(arg, "--") == 0) {
      options_done = true;
    } else if (!options_done && arg[0] == '-' && arg[1] != '\0') {
      if (int status = apply_option(request, argc, argv, &at)) return status;
    } else {
      request.files.push_back(arg);
    }
  }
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
  const char* in = request.files[0];
  const char* out = request.files[1];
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
  if (int status = read_command_line(request, argc, argv)) return status;
  switch (request.action) {
    case SHOW_HELP: std::printf("%s%s", USAGE, HELP); return 0;
    case SHOW_VERSION: std::printf("rip2png %s\n", ZUX_VERSION); return 0;
    case CONVERT: break;
  }
  return convert(request);
}

}  // namespace zux::preview
