// Scenes: |1R plays a RIP file of the terminal's icon folder where it stands, and what the
// scene sets stays set; a scene not given is a note, and one that plays itself still ends.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rip2png/render.h"

namespace zux::rip2png {
namespace {

Renderer render_with_scenes(const std::string& rip,
                            const std::map<std::string, std::string>& scenes) {
  Renderer r = start_renderer(Start::CLEAN);
  r.icon_folder = scenes;
  render_rip(r, rip);
  return r;
}

TEST(Scenes, PlayWhereTheyStandAndLeaveTheirSettings) {
  // The scene draws a light red line on row 0; the file's own line after it, on row 20, is
  // drawn in the colour the scene set.
  std::map<std::string, std::string> folder = {{"PART.RIP", "!|c0C|L00000A00\r\n"}};
  for (const char* name : {"part.rip", "PART", "Part.Rip"}) {
    Renderer r =
        render_with_scenes(std::string("!|1R00000000") + name + "\r\n!|L000K0A0K|#", folder);
    EXPECT_EQ(pixel_at(r.screen, 5, 0), 12) << name;
    EXPECT_EQ(pixel_at(r.screen, 5, 20), 12) << name;
    EXPECT_TRUE(r.report.missing_scenes.empty()) << name;
  }
}

TEST(Scenes, AMissingSceneIsANoteAndDrawsNothing) {
  Renderer r = render_with_scenes("!|1R00000000GONE\r\n!|#", {});
  EXPECT_EQ(r.report.missing_scenes, (std::map<std::string, int>{{"GONE.RIP", 1}}));
  EXPECT_TRUE(std::all_of(r.screen.pixels.begin(), r.screen.pixels.end(),
                          [](uint8_t p) { return p == 0; }));
  EXPECT_NE(summarize(r.report).find("1 scenes not found"), std::string::npos)
      << summarize(r.report);
}

TEST(Scenes, AFileThatPlaysItselfEnds) {
  // Each play moves one pixel right and plays the scene again, twice over: unbounded, that
  // would be two to the power of the depth.
  std::string self = "!|mXX00|X0000\r\n!|1R00000000SELF\r\n!|1R00000000SELF\r\n";
  Renderer r = render_with_scenes("!|c0F|1R00000000SELF\r\n", {{"SELF.RIP", self}});
  EXPECT_GT(r.report.approximated["|1R"], 0);
  EXPECT_NE(pixel_at(r.screen, 0, 0), 0);
}

}  // namespace
}  // namespace zux::rip2png
