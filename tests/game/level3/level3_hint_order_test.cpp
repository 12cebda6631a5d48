// The chapter's progress order as the hint follows it: standing where the road has brought the
// player, with every step listed before a given one done, the hint names a step that can be played
// there now: a press on what it shows plays the step or opens the close-up that holds it, and no
// dialog that refuses item uses is running.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using game::level3;

struct RoadPoint {
  const char* name;
  const char* before;   // every step listed before this one is done
  const char* room;     // where the player stands
  const char* complex;  // a complex item opened there, "" for none
};

class Level3HintOrderTest : public Level3Test, public ::testing::WithParamInterface<RoadPoint> {};

TEST_P(Level3HintOrderTest, TheHintNamesAStepThatCanBePlayedNow) {
  const RoadPoint& p = GetParam();
  const auto& names = level3::ProgressNames();
  const auto at = std::find(names.begin(), names.end(), p.before);
  ASSERT_NE(at, names.end()) << p.before << " is not listed";
  Saved(std::vector<std::string>(names.begin(), at), p.room);
  Enter();
  rt.Settle(30);
  HideWindows();
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentRoom(), p.room);
  std::string here = p.room;
  if (*p.complex) {
    OpenComplex(p.complex);
    here = Shown();
    ASSERT_FALSE(here.empty()) << p.complex << " did not open";
  }
  const std::optional<std::string> hint = Impl().FindCurrentHintPlace(here);
  if (!hint) {
    // Nothing to play here: the hint leads on to where the next step lies.
    const std::optional<std::string> next = Impl().NextStoryStep();
    ASSERT_TRUE(next) << "no step left at " << here;
    EXPECT_NE(G().hint.at(*next).room, here) << *next;
    return;
  }
  const game::hint_record rec = G().hint.at(*hint);
  // Outside its close-up or scene the hint shows its gate, which opens it; else the step's own
  // place, where the step is played.
  if (rec.type == "use") {
    EXPECT_EQ(rt::Str(rt::At(rt.State(), "current_dialog")), "") << *hint << " while a dialog refuses item uses";
  }
  if (!rec.zz.empty() && rec.zz != here) {
    ASSERT_TRUE(Exists(rec.zz_gate)) << *hint << " at " << rec.zz_gate;
    Tap(rec.zz_gate);
    rt.Settle(5);
    // A scene's gate leads into the scene.
    const bool closeup = rec.zz.rfind("zz_", 0) == 0;
    EXPECT_EQ(closeup ? C().GetCurrentSubRoom() : C().GetCurrentRoom(), rec.zz) << *hint << " at " << rec.zz_gate;
    return;
  }
  if (rec.type == "use") {
    ASSERT_TRUE(InBar(rec.inv_obj)) << *hint << ": " << rec.inv_obj;
    Drop(rec.inv_obj, rec.use_place);
    rt.Settle(30);
    EXPECT_TRUE(Done(*hint)) << *hint << " at " << rec.use_place;
    return;
  }
  const std::string place = rec.type == "get" ? rec.get_obj : rec.use_place;
  ASSERT_TRUE(Exists(place)) << *hint << " at " << place;
  Tap(place);
  rt.Settle(5);
  if (rec.type == "win") {
    EXPECT_NE(C().GetCurrentRoom(), p.room) << *hint << ": " << place << " leads nowhere";
  } else {
    EXPECT_TRUE(Done(*hint)) << *hint << " at " << place;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Road, Level3HintOrderTest,
    ::testing::Values(
        // The door scene's gate comes up only with the iron pipes on the wall.
        RoadPoint{"door_scene", "win_lvl3door", "rm_wingswishstreet", ""},
        // The hairpin and the sun disk lie in the mud until the spoon from the tower digs them out.
        RoadPoint{"river_mud", "get_hairpin", "rm_wingswishstreet", "iteminrivermud"},
        // Thorvald holds out the code as the horse is brought: the showcase waits for its take.
        RoadPoint{"thorvald", "use_mechanichorse", "rm_throneroom", ""},
        // The way on to the king's road stays hidden in the tower until the make-over is won.
        RoadPoint{"tower_before_disguise", "use_supervisorsphoto", "rm_vitalitytower", ""}),
    [](const ::testing::TestParamInfo<RoadPoint>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace level3_test
