// The cheat tools' room jump is a journey: asked while a room change runs, in the first half of
// the change or in its second, in every chapter and from both tools (the panel's room list and
// the touch window's), it is refused. The change ends in its own room, whose entry plays there,
// and the jump's room is not entered after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/bus.h"
#include "tests/game/common/chapter_save.h"

namespace {

constexpr const char* kDeferred = "waits for the running change to end";

class CheatJumpDuringChangeTest : public chapter_save::Fixture<::testing::TestWithParam<const char*>> {
 protected:
  CheatJumpDuringChangeTest() : Fixture(Options()) {}
  static rt::Options Options() {
    rt::Options o = chapter_save::CheaterOpts();
    o.cheat_window = true;
    return o;
  }
  game::common& C() { return *game::CurrentCommon(rt); }
  // A press that the tools' own blockers have let go of afterwards.
  void Tap(const std::string& name) {
    rt::Outcome out;
    rt.Call([&] { out = rt.input().Click(name); });
    EXPECT_EQ(out.result, rt::Delivery::Delivered) << name << " reached " << out.receiver;
  }
};

TEST_P(CheatJumpDuringChangeTest, IsRefusedAndTheChangeEndsInItsOwnRoom) {
  const std::string level = GetParam();
  // Hardcore: no tutorial bubble comes over the tools.
  rt.State()["gamemode"] = 2;
  SaveChapter(level == "level4" ? "ext" : "std", level, "");
  LoadChapter(level);
  rt.Settle(30);
  // The chapter's first three rooms: where the player stands, where he walks, where he jumps.
  std::vector<std::string> rooms;
  std::vector<int> rows;  // the room's record in the lists, from 1
  const std::vector<std::string>& names = C().Game_().room_names;
  for (size_t k = 0; k < names.size() && rooms.size() < 3; ++k)
    if (names[k].starts_with("rm_")) {
      rooms.push_back(names[k]);
      rows.push_back(static_cast<int>(k) + 1);
    }
  ASSERT_EQ(rooms.size(), 3u);
  const std::string& jump = rooms[2];
  struct Tool {
    const char* what;
    std::string list, row;
  };
  const Tool kTools[] = {
      {"the panel's room list", "spr_cheater_room_back", "spr_cheater_room_" + std::to_string(rows[2])},
      {"the touch window's room list", "wnd_dialog_cheater_rooms",
       "spr_dialog_cheater_room_" + std::to_string(rows[2])},
  };
  ASSERT_TRUE(rt.SendPlatform(rt::msg::kAltF1));
  if (rt.O(game::cheater_ios::kVisibleLabel).Text() == "Show") Tap("spr_dialog_cheater_visible");
  rt.Advance(0.5);
  for (const Tool& tool : kTools) {
    for (const double at : {0.05, 0.55}) {
      SCOPED_TRACE(std::string(tool.what) + " " + std::to_string(at) + " s into the change");
      if (game::GetCurrentRoom(rt) != rooms[0]) rt.Call([&] { C().GotoRoom(rooms[0]); });
      rt.Settle(30);
      ASSERT_EQ(game::GetCurrentRoom(rt), rooms[0]);
      Tap(tool.list);
      rt.Advance(0.5);
      ASSERT_TRUE(rt.scene().Exists(tool.row));
      rt.trace().Clear();
      rt.Call([&] { C().GotoRoom(rooms[1]); });
      rt.Advance(at);
      ASSERT_TRUE(game::RoomChanging(rt));
      Tap(tool.row);
      rt.Settle(30);
      EXPECT_EQ(game::GetCurrentRoom(rt), rooms[1]) << "jumped to " << jump;
      EXPECT_EQ(C().GetCurrentRoom(), rooms[1]);
      EXPECT_FALSE(rt.trace().Contains(kDeferred));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, CheatJumpDuringChangeTest, ::testing::Values("level1", "level2", "level3", "level4"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
