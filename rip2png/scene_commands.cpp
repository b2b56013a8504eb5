// Scenes: |1R plays back a RIP file of the terminal's own, from the icon folder --icons names,
// as if its commands came in where |1R stands; whatever it sets stays set after it.
#include <string>

#include "rip2png/commands.h"

namespace zux::rip2png {

// A file may play itself, or two files each other: past this many scenes in one file, the
// rest are not played, so that such a file still ends.
constexpr int MAX_SCENES = 64;

// |1R res:8 file name.
Outcome read_scene(Renderer& r, std::string_view args) {
  constexpr std::size_t NAME_AT = 8;
  if (args.size() <= NAME_AT) return Outcome::BAD_ARGUMENTS;
  std::string file = icon_folder_name(args.substr(NAME_AT), ".RIP");
  auto found = r.icon_folder.find(file);
  if (found == r.icon_folder.end()) {
    ++r.report.missing_scenes[printable(file)];
    return Outcome::DONE;
  }
  if (r.scenes_played >= MAX_SCENES) return Outcome::APPROXIMATED;
  ++r.scenes_played;
  render_rip(r, found->second);
  return Outcome::DONE;
}

}  // namespace zux::rip2png
