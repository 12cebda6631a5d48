// Every close-up the story opens covers its room, however it opens: the walkthroughs, whose puzzles
// are won, and the skip walkthroughs, whose puzzles are skipped, each chain played in process on
// its own save and looked at after every line and every 0.25 s of its waits; and the cheat panel's
// step pressed in every mini-game and close-up puzzle of every chapter, from a save with every
// step before it done, looked at every 0.25 s until the step's way has ended and once the player
// has tried the room's exits where they are drawn. A close-up standing open leaves nothing of its
// room to press, stays over the room it opened over, and leaves nothing taking input once closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/common/minigame_table.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "player/game_queries.h"
#include "player/player.h"
#include "runtime/bus.h"
#include "tests/game/common/chapter_save.h"
#include "tests/game/common/closeup_covers.h"
#include "tests/game/common/script_lines.h"
#include "tests/game/common/story_walk.h"

namespace {

namespace fs = std::filesystem;

using script_lines::ReadLines;
using script_lines::WaitSeconds;

struct Walk {
  closeup_covers::Faults faults;
  std::string error;
};

void Play(const std::string& script_name, const fs::path& saves, Walk& walk) {
  const std::vector<std::string> script = ReadLines(fs::path(TEST_DATA_DIR) / "tests/scenarios" / script_name);
  ASSERT_FALSE(script.empty()) << script_name;
  closeup_covers::Watch watch;
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.saves_dir = saves;
  player::Player p(o);
  p.SetTraceStream(nullptr);
  player::InstallGameQueries(p);
  for (size_t i = 0; i < script.size(); ++i) {
    const std::string& line = script[i];
    const std::string at = script_name + ":" + std::to_string(i + 1);
    // A close-up may open and stand within one wait (a win's way back into it).
    if (const double seconds = WaitSeconds(line); seconds > 0)
      for (double t = 0.25; t < seconds; t += 0.25)
        p.runtime().clock().After(t, [&p, &walk, &watch, when = at + " +" + std::to_string(t).substr(0, 4) + " s"] {
          closeup_covers::Check(p.runtime(), watch, when, walk.faults);
        });
    std::string error;
    if (!p.RunLines(script, i, i + 1, &error)) {
      walk.error = script_name + " " + error;
      return;
    }
    if (p.QuitRequested()) return;
    closeup_covers::Check(p.runtime(), watch, at + " (" + line + ")", walk.faults);
  }
}

void PlayChain(const std::vector<const char*>& scripts) {
  Walk walk;
  story_walk::PlayChain("closeup-covers", scripts, [&](const char* script, const fs::path& saves) {
    Play(script, saves, walk);
    return walk.error.empty();
  });
  EXPECT_EQ(walk.error, "");
  for (const auto& [fault, when] : walk.faults) ADD_FAILURE() << fault << "   [" << when << "]";
}

TEST(CloseUpCovers, EveryCloseUpTheWalkthroughsOpenCoversItsRoom) { PlayChain(story_walk::kWalkthroughs); }

TEST(CloseUpCovers, EveryCloseUpTheSkipWalkthroughsOpenCoversItsRoom) {
  PlayChain({"level1_walkthrough_skip.txt", "level2_walkthrough_skip.txt", "level3_walkthrough_skip.txt",
             "level4_walkthrough_skip.txt"});
}

// ------------------------------------------------------------------------------ the step

struct Chapter {
  const char* level;
  const char* type;  // its progress record
};

void PrintTo(const Chapter& c, std::ostream* os) { *os << c.level; }

// A puzzle the step skips where it is shown: a mini-game's room, or a close-up of a room.
struct Puzzle {
  std::string room, zz, element;
};

class CloseUpStepTest : public chapter_save::Fixture<::testing::TestWithParam<Chapter>> {
 protected:
  // The longest a step's way may take, a cut scene of the win included, in seconds.
  static constexpr double kStepBound = 120;
  rt::Value& Records() { return rt.State()["progress"][GetParam().type]; }
  game::common& C() { return *game::CurrentCommon(rt); }
  // The chapter loaded standing in `room`, the first `upto` of its steps done and none after.
  void Load(const std::vector<std::string>& names, size_t upto, const std::string& room) {
    rt::Value& rec = Records();
    for (size_t i = 0; i < names.size(); ++i) rec[names[i]] = {{"done", i < upto ? 1 : 0}, {"start", i < upto ? 1 : 0}};
    SaveChapter(GetParam().type, GetParam().level, room);
    LoadChapter(GetParam().level);
    rt.Settle(5);
  }
  // The chapter's mini-games and close-up puzzles whose win is one of its steps.
  std::vector<Puzzle> Puzzles() {
    std::vector<Puzzle> out;
    const auto& names = C().Game_().progress_names;
    auto step = [&](const std::string& of) {
      const std::string e = "win_" + game::common::GetObjectName(of).value_or("");
      return std::find(names.begin(), names.end(), e) != names.end() ? e : "";
    };
    for (const std::string& room : C().Game_().room_names) {
      rt::Module* m = rt.modules().Get(room);
      if (const std::string e = step(room); dynamic_cast<game::minigame_table*>(m) && !e.empty())
        out.push_back({room, "", e});
      auto* holder = dynamic_cast<game::minigame_holder*>(m);
      if (!holder) continue;
      for (const std::string& zz : rt.scene().Names())
        if (const std::string e = step(zz); zz.rfind("zz_", 0) == 0 && holder->MiniGame(zz) && !e.empty())
          out.push_back({room, zz, e});
    }
    return out;
  }
  bool Done(const std::string& e) { return rt::Num(rt::At(rt::At(Records(), e), "done")) == 1; }
  // Nothing holds the input: no lock, no room change.
  bool Free() {
    const auto* rooms = rt.modules().Get<game::room>("room");
    return !rt.scene().TakesInput("obj_int_top_lock") && rooms && !rooms->Busy();
  }
  // Runs on for `seconds`, looked at every 0.25 s.
  void Watch(double seconds, const std::string& when) {
    for (double t = 0; t < seconds; t += 0.25) {
      rt.Advance(0.25);
      elapsed += 0.25;
      closeup_covers::Check(rt, watch, when + " +" + std::to_string(elapsed).substr(0, 5) + " s", faults);
    }
  }
  // The room's exits pressed where they are drawn, as the player leaves.
  void TryTheExits(const std::string& when) {
    const std::string room = game::GetCurrentRoom(rt);
    for (const std::string& exit : rt.scene().InputObjects("grm_")) {
      if (!rt.scene().IsDescendant(exit, room) || game::GetCurrentRoom(rt) != room) continue;
      const rt::Rect r = closeup_covers::Intersect(rt.scene().WorldRect(exit), rt.display().ScreenRect());
      if (r.Empty()) continue;
      rt.Call([&] {
        rt.input().MoveTo({r.x + r.w / 2, r.y + r.h / 2});
        rt.input().PressHere();
        rt.input().ReleaseHere();
      });
      Watch(3, when + ", " + exit + " pressed,");
    }
  }

  closeup_covers::Watch watch;
  closeup_covers::Faults faults;
  double elapsed = 0;  // since the step
};

TEST_P(CloseUpStepTest, EveryCloseUpAStepOpensCoversItsRoom) {
  Load({}, 0, "");
  const std::vector<std::string> names = C().Game_().progress_names;
  const std::vector<Puzzle> puzzles = Puzzles();
  EXPECT_FALSE(puzzles.empty());
  for (const Puzzle& p : puzzles) {
    SCOPED_TRACE(p.element);
    const size_t at = std::find(names.begin(), names.end(), p.element) - names.begin();
    Load(names, at, p.room);
    ASSERT_EQ(game::GetCurrentRoom(rt), p.room);
    if (!p.zz.empty()) {
      rt.Call([&] { C().GotoSubRoom(p.zz); });
      rt.Settle(3);
    }
    watch = {};
    elapsed = 0;
    const std::string when = std::string(GetParam().level) + ": the step in " + (p.zz.empty() ? p.room : p.zz);
    rt.SendPlatform(rt::msg::kPanelKey, {{"key", game::cheater::kStepKey}});
    // The skip's way to its end, a cut scene included, and a moment past it.
    for (double t = 0; t < kStepBound && !(Done(p.element) && Free()); t += 1) Watch(1, when);
    Watch(3, when);
    EXPECT_TRUE(Done(p.element)) << "the step skipped " << p.element;
    TryTheExits(when);
    if (rt.scene().TakesInput("obj_int_frame_subroom_button")) {
      rt.input().Click("obj_int_frame_subroom_button");
      Watch(2, when + ", closed by its frame,");
    }
  }
  for (const auto& [fault, when] : faults) ADD_FAILURE() << fault << "   [" << when << "]";
}

INSTANTIATE_TEST_SUITE_P(Chapters, CloseUpStepTest,
                         ::testing::Values(Chapter{"level1", "std"}, Chapter{"level2", "std"}, Chapter{"level3", "std"},
                                           Chapter{"level4", "ext"}),
                         [](const ::testing::TestParamInfo<Chapter>& p) { return std::string(p.param.level); });

}  // namespace
