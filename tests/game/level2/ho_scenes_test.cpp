// Chapter 2's three scene files load with every handler bound and every object the modules name.
#include <string>

#include "tests/game/level2/ho2_fixture.h"

namespace level2_test {
namespace {

class Ho2ScenesTest : public Ho2Fixture {};

TEST_F(Ho2ScenesTest, SceneFilesResolveAndTheSnapshotsFindEveryObject) {
  StartChapter();
  for (const char* scene : {"ho_stuff", "ho_townlayout", "ho_oldbooks"}) {
    EXPECT_TRUE(Exists(scene)) << scene;
    EXPECT_EQ(rt::Str(C().Game_().relations->at(scene)["exitroom"]).empty(), false) << scene;
  }
  for (const auto& line : rt.trace().Lines()) {
    // The rooms around the scenes are stand-ins here: their own scene files bind nothing of theirs.
    const bool stand_in = line.find("/rm_") != std::string::npos;
    EXPECT_TRUE(line.find("runtime.ERROR") == std::string::npos || stand_in) << line;
    EXPECT_EQ(line.find("[ ho ] snapshot"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace level2_test
