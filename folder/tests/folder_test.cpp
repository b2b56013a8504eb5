// The folder library on a real folder: what the files there already hold weighed against a
// plan, the files of art no longer there, and a plan carried out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "flatten/flatten.h"
#include "folder/claims.h"
#include "folder/files.h"
#include "folder/leftovers.h"
#include "folder/ours.h"
#include "folder/plan.h"
#include "tests/program.h"

namespace zux::flat {
namespace {

namespace fs = std::filesystem;

// The files of each test in a scratch folder of its own, named by their whole paths.
class Folder : public testing::Test {
 protected:
  ScratchFolder scratch;
  const fs::path dir = fs::current_path();
  std::string at(const std::string& name) const { return (dir / name).string(); }
};

// The flattened art that an earlier run wrote: it begins with the erase.
const std::string OURS = std::string(CLEAN_START) + "art";

TEST_F(Folder, WeighingKeepsTimeStampsAndRefusesAUsersFile) {
  write_file(at("SAME.FLAT.ANS"), OURS);
  write_file(at("OLD.FLAT.ANS"), OURS + " before");
  std::vector<PlannedFile> files = {{at("SAME.FLAT.ANS"), WRITE, OURS},
                                    {at("OLD.FLAT.ANS"), WRITE, OURS + " now"},
                                    {at("NEW.FLAT.ANS"), WRITE, OURS}};
  EXPECT_EQ(weigh_earlier_files("X.ANS", files, false), "");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].step, UNCHANGED);
  EXPECT_EQ(files[1].step, WRITE);
  EXPECT_EQ(files[2].step, WRITE);

  write_file(at("MAIN.RIP"), "!|1K|@0000drawn by hand|#");
  std::vector<PlannedFile> refused = {{at("NEW.FLAT.ANS"), WRITE, OURS},
                                      {at("MAIN.RIP"), WRITE, "!|1K|#"}};
  EXPECT_NE(weigh_earlier_files("MAIN.ANS", refused, false).find("MAIN.RIP is not a file"),
            std::string::npos);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].step, KEEP);
  EXPECT_EQ(plan_line(refused[0]).substr(0, 5), "keep ");
}

// Only ansiflat's own files named as outputs, whose art is in none of the art folders.
TEST_F(Folder, LeftoversAreOurFilesOfArtNoLongerThere) {
  fs::create_directories(dir / "art");
  fs::create_directories(dir / "rip");
  write_file(at("art/KEPT.ANS"), "kept");
  write_file(at("art/MINE.FLAT.ANS"), "my own art");
  for (const char* name : {"KEPT.RIP", "KEPT_02.RIP", "GONE.FLAT.ANS", "GONE_02.RIP",
                           "MINE.FLAT.ANS.RIP", "MINE.RIP"}) {
    write_file(at(std::string("rip/") + name), OURS);
  }
  write_file(at("rip/HAND.RIP"), "!|1K|@0000drawn by hand|#");
  write_file(at("rip/NOTES.TXT"), OURS);
  RunFiles files = run_files({});
  std::vector<std::string> found = leftovers(files, {{at("rip"), {at("art")}}}, false);
  EXPECT_EQ(found, (std::vector<std::string>{at("rip/GONE.FLAT.ANS"), at("rip/GONE_02.RIP"),
                                             at("rip/MINE.RIP")}));
  // Under --dos a cut name stands for the art whose stem begins with it.
  write_file(at("art/LONGNAME12.ANS"), "long");
  write_file(at("rip/LONGNAME.FLT"), OURS);
  write_file(at("rip/LONGN_02.RIP"), OURS);
  found = leftovers(files, {{at("rip"), {at("art")}}}, true);
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).count(at("rip/LONGNAME.FLT")), 0u);
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).count(at("rip/LONGN_02.RIP")), 0u);
}

// A plan carried out: its files to write are written, those to remove removed, the others
// left as they are, and no temporary file stays.
TEST_F(Folder, APlanIsCarriedOutWhole) {
  write_file(at("A.RIP"), "before");
  write_file(at("A_02.RIP"), OURS);
  write_file(at("B.RIP"), "unchanged");
  std::vector<PlannedFile> plan = {{at("A.RIP"), WRITE, "after"},
                                   {at("A.FLAT.ANS"), WRITE, OURS},
                                   {at("B.RIP"), UNCHANGED, ""},
                                   {at("A_02.RIP"), REMOVE, ""}};
  std::vector<std::string> removed;
  EXPECT_EQ(carry_out(plan, removed), "");
  EXPECT_EQ(removed, std::vector<std::string>{at("A_02.RIP")});
  EXPECT_EQ(read_file(at("A.RIP")), "after");
  EXPECT_EQ(read_file(at("A.FLAT.ANS")), OURS);
  EXPECT_EQ(read_file(at("B.RIP")), "unchanged");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"A.RIP", "A.FLAT.ANS", "B.RIP"}));

  // A folder in the place of a file: nothing is written, nothing removed.
  fs::create_directories(dir / "C.RIP");
  write_file(at("C_02.RIP"), OURS);
  std::vector<PlannedFile> blocked = {
      {at("C.FLAT.ANS"), WRITE, OURS}, {at("C.RIP"), WRITE, "rip"}, {at("C_02.RIP"), REMOVE, ""}};
  removed.clear();
  EXPECT_NE(carry_out(blocked, removed).find("it is a folder"), std::string::npos);
  EXPECT_TRUE(removed.empty());
  EXPECT_FALSE(fs::exists(dir / "C.FLAT.ANS"));
  EXPECT_TRUE(fs::exists(dir / "C_02.RIP"));
}

}  // namespace
}  // namespace zux::flat
