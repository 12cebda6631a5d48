// A chapter's end once its last element is done: a load of the chapter from a save with every
// element done, wherever the save stands, and the cheat panel's step on the last element both
// play the end, so the story reaches the next chapter (or its win), never a save that stays put.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level1/level1.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level4/level4.h"
#include "game/registry.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "runtime/bus.h"
#include "tests/game/data_options.h"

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

class ChapterEndTest : public ::testing::TestWithParam<Case> {
 protected:
  ChapterEndTest() : rt(Options()) {}
  static rt::Options Options() {
    rt::Options o = game_data::Opts();
    o.cheater = true;
    return o;
  }
  void SetUp() override {
    game::RegisterModules(rt.modules());
    rt.profiles().Add("tester");
    rt.Boot();
    rt.Settle();
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle();
  }
  rt::Value& Records() { return rt.State()["progress"][GetParam().type]; }
  // The save the chapter loads from: its elements done up to `upto` (all when it is the length),
  // the story not won, standing in the case's room; the bonus chapter beside a won main story.
  void Saved(size_t upto) {
    const Case& c = GetParam();
    if (std::string(c.type) == "ext") {
      rt.State()["progress"]["std"]["common"]["gamewin"] = true;
      rt.State()["progress"]["std"]["common"]["chapter"] = "level3";
      rt.State()["currentprogress"] = "ext";
    }
    rt::Value& rec = Records();
    for (size_t i = 0; i < upto; ++i) rec[c.names[i]] = {{"done", 1}, {"start", 1}};
    rec["common"]["chapter"] = c.level;
    rec["common"]["gamewin"] = false;
    rec["common"]["currentroom"] = c.stood;
    rt.profiles().SaveAll();
  }
  void Enter() {
    rt.Call([&] { game::CurrentCommon(rt)->LevelSwitch(GetParam().level, std::nullopt); });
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

  rt::Runtime rt;
};

TEST_P(ChapterEndTest, ALoadWithEveryElementDonePlaysTheEndWhereverTheSaveStands) {
  Saved(GetParam().names.size());
  Enter();
  EXPECT_TRUE(EndsWithin()) << "stands in " << Where();
  if (GetParam().next) {
    EXPECT_EQ(rt::Str(rt::At(rt::At(rt.State()["progress"]["std"], "common"), "chapter")), GetParam().next);
  }
}

// The panel's two ways to mark the last element: the step key, and a press on its record in the
// progress list (execute-up-to).
TEST_P(ChapterEndTest, ThePanelMarkingTheLastElementPlaysTheEnd) {
  for (const bool by_key : {true, false}) {
    SCOPED_TRACE(by_key ? "the step key" : "execute-up-to");
    Saved(GetParam().names.size() - 1);
    rt::Value& last = Records()[GetParam().names.back()];
    last = {{"done", 0}, {"start", 0}};
    rt.profiles().SaveAll();
    Enter();
    rt.Settle(5);
    ASSERT_FALSE(Ended());
    ASSERT_EQ(rt::At(rt::At(Records(), GetParam().names.back()), "done"), rt::Value(0));
    if (by_key) {
      ASSERT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", game::cheater::kStepKey}}));
    } else {
      auto* panel = rt.modules().Get<game::cheater>("cheater");
      ASSERT_NE(panel, nullptr);
      const int n = static_cast<int>(GetParam().names.size());
      rt.Call([&] { panel->ProgressExecute(panel->ProgressFindPos(), n); });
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
