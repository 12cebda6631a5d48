// A chapter's end once its last element is done: a load of the chapter from a save with every
// element done, wherever the save stands, and the cheat panel's step on the last element both
// play the end, so the story reaches the next chapter (or its win), never a save that stays put.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/levels/level1/level1.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level4/level4.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/bus.h"
#include "tests/game/common/chapter_save.h"

namespace {

struct Case {
  const char* level;
  const char* type;   // the chapter's progress type
  const char* stood;  // the room the save stands in, away from where the chapter ends
  const std::vector<std::string>& names;
  const char* next;  // the level handed over to; nullptr where the chapter ends in the story's win
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.level << " saved in " << c.stood; }

// The longest an end may take, its full-screen video included, in seconds.
constexpr double kEndBound = 120;

class ChapterEndTest : public chapter_save::Fixture<::testing::TestWithParam<Case>> {
 protected:
  ChapterEndTest() : Fixture(Options()) {}
  static rt::Options Options() {
    rt::Options o = chapter_save::CheaterOpts();
    o.cheat_window = true;
    return o;
  }
  rt::Value& Records() { return rt.State()["progress"][GetParam().type]; }
  // The save the chapter loads from: its elements done up to `upto` (all when it is the length),
  // the story not won, standing in the case's room; the bonus chapter beside a won main story.
  void Saved(size_t upto) {
    const Case& c = GetParam();
    rt::Value& rec = Records();
    for (size_t i = 0; i < upto; ++i) rec[c.names[i]] = {{"done", 1}, {"start", 1}};
    SaveChapter(c.type, c.level, c.stood);
  }
  void Enter() {
    LoadChapter(GetParam().level);
    rt.Advance(2);
  }
  bool Ended() {
    const Case& c = GetParam();
    if (c.next) return rt.modules().Get(c.next) != nullptr;
    return rt::At(rt::At(Records(), "common"), "gamewin") == rt::Value(true);
  }
  // Runs on until the end has come, or for its bound.
  bool EndsWithin() {
    for (double t = 0; t < kEndBound && !Ended(); t += 0.5) rt.Advance(0.5);
    return Ended();
  }
  std::string Where() { return game::GetCurrentRoom(rt); }
  // A tap on a button of the touch window; the taps it blocks are free again after.
  void Tap(const std::string& name) {
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Click(name).result; });
    EXPECT_EQ(d, rt::Delivery::Delivered) << name;
    rt.Advance(0.5);
  }
};

TEST_P(ChapterEndTest, ALoadWithEveryElementDonePlaysTheEndWhereverTheSaveStands) {
  Saved(GetParam().names.size());
  Enter();
  EXPECT_TRUE(EndsWithin()) << "stands in " << Where();
  if (GetParam().next) {
    EXPECT_EQ(rt::Str(rt::At(rt::At(rt.State()["progress"]["std"], "common"), "chapter")), GetParam().next);
  }
}

// Every way the cheat tools mark the last element: the panel's step key and a press on its record
// (execute-up-to), and the touch window's step ("next") and execute-up-to.
TEST_P(ChapterEndTest, TheCheatToolsMarkingTheLastElementPlayTheEnd) {
  enum class Way { StepKey, ExecuteUpTo, WindowNext, WindowExecuteUpTo };
  const int n = static_cast<int>(GetParam().names.size());
  for (const Way way : {Way::StepKey, Way::ExecuteUpTo, Way::WindowNext, Way::WindowExecuteUpTo}) {
    SCOPED_TRACE(static_cast<int>(way));
    Saved(GetParam().names.size() - 1);
    Records()[GetParam().names.back()] = {{"done", 0}, {"start", 0}};
    rt.profiles().SaveAll();
    Enter();
    rt.Settle(5);
    ASSERT_FALSE(Ended());
    auto* panel = rt.modules().Get<game::cheater>("cheater");
    auto* window = rt.modules().Get<game::cheater_ios>("cheater_ios");
    ASSERT_TRUE(panel && window);
    switch (way) {
      case Way::StepKey:
        ASSERT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", game::cheater::kStepKey}}));
        break;
      case Way::ExecuteUpTo:
        rt.Call([&] { panel->ProgressExecute(panel->ProgressFindPos(), n); });
        break;
      case Way::WindowNext:
        // A save in a won scene shows its result dialog, which covers the window: the player
        // closes it first.
        if (rt.scene().TakesInput("obj_int_dialog_ho_button")) {
          Tap("obj_int_dialog_ho_button");
          rt.Settle(5);
        }
        if (rt.O(game::cheater_ios::kVisibleLabel).Text() == "Show") Tap("spr_dialog_cheater_visible");
        Tap("wnd_dialog_cheater_next");
        break;
      case Way::WindowExecuteUpTo:
        rt.Call([&] { window->CheIOS_ProgressExecute(window->CheIOS_ProgressFindIndex(), n); });
        break;
    }
    EXPECT_TRUE(EndsWithin()) << "stands in " << Where();
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterEndTest,
                         ::testing::Values(Case{"level1", "std", "rm_square", game::level1::ProgressNames(), "level2"},
                                           Case{"level2", "std", "rm_underpass", game::level2::ProgressNames(),
                                                "level3"},
                                           Case{"level2", "std", "rm_library", game::level2::ProgressNames(), "level3"},
                                           Case{"level3", "std", "mg_finale", game::level3::ProgressNames(), nullptr},
                                           Case{"level4", "ext", "rm_study", game::level4::ProgressNames(), nullptr},
                                           Case{"level4", "ext", "ho_inlair", game::level4::ProgressNames(), nullptr}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.level) + "_" + param.param.stood;
                         });

}  // namespace
