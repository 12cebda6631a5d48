// A journey the player asks while a room change runs (the map, the back key, a complex item in a
// mini-game, a way in from the bar) is refused: the running change ends in its own room, each
// hook of it once, and the room asked for is not entered after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "map_fixture.h"

namespace interface_test {
namespace {

using Lines = std::vector<std::string>;

class JourneyDuringChangeTest : public MapFixture {
 protected:
  void SetUp() override {
    // The back key reaches the game only there.
    rt.device().platform = "android";
    setup.rooms.push_back("ho_x");
    MapFixture::SetUp();
    C().Game_().relations->emplace("ho_x", rt::Value{{"exitroom", "rm_b"}});
    rt.Call([&] {
      Look()->OpenRoom("rm_b");
      Look()->OpenRoom("rm_c");
    });
  }
  void Walk(const std::string& room) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(3);
  }
  void Press(const std::string& name) {
    rt.input().Press(name);
    rt.input().Release(name);
  }
};

TEST_F(JourneyDuringChangeTest, IsRefusedAndTheChangeEndsInItsOwnRoom) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    double at;  // seconds into the change: its first half ends at 0.5
    std::function<void()> journey;
    Lines hooks;  // of the change alone
  };
  const Lines a_to_b = {"rm_a PreClose", "rm_a Close", "rm_b PreOpen", "rm_b Open"};
  auto map_to_c = [&] {
    Press("obj_int_button_map");
    rt.Advance(0.3);
    Press("spr_int_map_rm_c");
  };
  auto back_key = [&] { rt.SendPlatform(rt::msg::kBackKey); };
  auto complex_item = [&] { rt.Call([&] { Impl().ShowComplexItem("x"); }); };
  const Lines a_to_x = {"rm_a PreClose", "rm_a Close", "mg_x PreOpen", "mg_x Open"};
  auto way_in = [&] {
    rt.Call([&] {
      Impl().GotoRoomMDown("inv_x");
      Impl().GotoRoomMUp("inv_x", "rm_c");
    });
  };
  const Case kCases[] = {
      {"the map, first half", "rm_a", "rm_b", 0.05, map_to_c, a_to_b},
      {"the map, second half", "rm_a", "rm_b", 0.55, map_to_c, a_to_b},
      // The scene's way back is its exit room, rm_b: asked in the first half of its walk out ...
      {"the back key, leaving a scene", "ho_x", "rm_a", 0.2, back_key, {"rm_a PreOpen", "rm_a Open"}},
      // ... and in the second half of its walk in, where the scene is already shown.
      {"the back key, entering a scene", "rm_a", "ho_x", 0.6, back_key, {"rm_a PreClose", "rm_a Close"}},
      {"a complex item in a mini-game", "rm_a", "mg_x", 0.6, complex_item, a_to_x},
      {"a way in from the bar", "rm_a", "rm_b", 0.3, way_in, a_to_b},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Walk(c.from);
    ASSERT_EQ(game::GetCurrentRoom(rt), c.from);
    SkipLines();
    rt.Call([&] { Cmn().GotoRoom(c.to); });
    rt.Advance(c.at);
    ASSERT_TRUE(game::RoomChanging(rt));
    c.journey();
    rt.Settle(5);
    EXPECT_EQ(game::GetCurrentRoom(rt), c.to);
    EXPECT_EQ(C().GetCurrentRoom(), c.to) << "the refused journey records no room";
    EXPECT_FALSE(game::RoomChanging(rt));
    EXPECT_EQ(TraceSince("hook "), c.hooks);
    EXPECT_FALSE(O("int_map").Visible());
  }
}

}  // namespace
}  // namespace interface_test
