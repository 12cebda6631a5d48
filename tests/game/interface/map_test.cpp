// The chapter map: its rows as the story writes them, its marks by game mode, travel by click,
// the hero marker, and the opening and closing around room changes.
#include <gtest/gtest.h>

#include <string>

#include "map_fixture.h"

namespace interface_test {
namespace {

using game::int_map_impl;

// The "_task" sprite of a location carries one of these four pictures. Its alpha is separate, so a
// hidden mark still has a picture and the tests check both.
constexpr const char* kUnknown = int_map_impl::kMarkUnknown;
constexpr const char* kBlocked = int_map_impl::kMarkBlocked;
constexpr const char* kDone = int_map_impl::kMarkDone;
constexpr const char* kTask = int_map_impl::kMarkTask;

// The fixture has already done "e1", so "rm_a" is open when a test begins, while "rm_b" and "rm_c"
// are closed.
class MapTest : public MapFixture {};

TEST_F(MapTest, ANewChapterHasOnlyItsStartRoomOpen) {
  OpenMap();
  EXPECT_EQ(InMap(), 1);
  EXPECT_EQ(O("spr_int_map_back_level1").Parent(), "int_map_impl");
  EXPECT_EQ(O("spr_int_map_rm_a").Alpha(), 1);
  for (const char* closed : {"rm_b", "rm_c"}) {
    SCOPED_TRACE(closed);
    const std::string p = std::string("spr_int_map_") + closed;
    EXPECT_EQ(O(p).Alpha(), 0.25);
    EXPECT_EQ(O(p + "_task").Picture(), kUnknown);
    EXPECT_EQ(O(p + "_task").Alpha(), 1);
    // The row of "rm_c" holds one collectable, yet its mark stays hidden while the location is
    // closed.
    EXPECT_EQ(O(p + "_collect").Alpha(), 0);
    // A closed location answers with its text and leaves the map open.
    EXPECT_TRUE(Delivered(p));
    EXPECT_EQ(BlackBar()->shown.back(), "bbt_wrong_map_clk");
    EXPECT_EQ(InMap(), 1);
  }
  // The press has written nothing into the row. Its first three numbers are open, done and tasks
  // left.
  EXPECT_EQ(rt::Value(Row("rm_b")), (rt::Value{0, 0, 1, 0, 0}));
}

// The map leaves its open state at the press, while the fade and the room change take time. Input
// goes off at once, so a second press cannot start another journey.
TEST_F(MapTest, APressOnAnOpenLocationClosesTheMapAndTravels) {
  Step("e2");
  OpenMap();
  EXPECT_TRUE(Delivered("spr_int_map_rm_b"));
  EXPECT_EQ(InMap(), 0) << "closing starts at once";
  EXPECT_FALSE(O("int_map").Input());
  EXPECT_FALSE(Delivered("spr_int_map_rm_b")) << "a press during the closing fade does nothing";
  // Long enough for both the closing fade and the room change that follows it.
  rt.Advance(1.1);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  EXPECT_FALSE(O("int_map").Visible() || O("int_map").Active());
  EXPECT_EQ(O("int_map_impl").Parent(), "") << "the look is detached once closed";
  EXPECT_TRUE(rt.modules().Get<game::interface>("interface")->ShownList().empty());

  // The location the player stands in only closes the map.
  OpenMap();
  EXPECT_TRUE(Delivered("spr_int_map_rm_b"));
  rt.Advance(1.1);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
  // The previous room is still "rm_a", so no second journey from "rm_b" to itself has run.
  EXPECT_EQ(C().GetPrevRoom(), "rm_a");
  EXPECT_FALSE(O("int_map").Visible());
}

TEST_F(MapTest, ABlockedLocationKeepsItsPictureButTakesNoTravel) {
  Step("e2");
  rt.Call([&] { Look()->BlockRoom("rm_b"); });
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_b").Alpha(), 1);
  EXPECT_EQ(O("spr_int_map_rm_b_task").Picture(), kBlocked);
  EXPECT_EQ(O("spr_int_map_rm_b_task").Alpha(), 1);
  // A closed location has a press handler that answers with a text; a blocked one has none at all,
  // so the press finds no handler.
  EXPECT_EQ(rt.input().Press("spr_int_map_rm_b").result, rt::Delivery::NoHandler);
  EXPECT_EQ(InMap(), 1);
  // Its hover still names it.
  EXPECT_TRUE(Delivered("spr_int_map_rm_b", rt::InputEvent::Enter));
  EXPECT_EQ(Popup()->shown.back(), "pop_b");
  EXPECT_TRUE(Delivered("spr_int_map_rm_b", rt::InputEvent::Leave));

  // Opening it again restores travel; the block never closed it.
  EXPECT_EQ(Row("rm_b")[int_map_impl::kOpen], 1);
  // The map is open during this call, and the very next press is delivered: lifting the block
  // takes effect without a new opening.
  rt.Call([&] { Look()->OpenRoom("rm_b"); });
  EXPECT_TRUE(Delivered("spr_int_map_rm_b"));
  rt.Advance(1.1);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
}

// The row of "rm_a" starts with 2 tasks. "e3" leaves 1, the next count reaches 0 and sets done,
// and a third goes on to -1 with done unchanged.
TEST_F(MapTest, TheLastCountedTaskFinishesALocation) {
  Step("e3");
  EXPECT_EQ(Row("rm_a")[int_map_impl::kDone], 0);
  rt.Call([&] { Look()->DecreaseRoomTasks("rm_a"); });
  EXPECT_EQ(rt::Value(Row("rm_a")), (rt::Value{1, 1, 0, 0, 2}));
  rt.Call([&] { Look()->DecreaseRoomTasks("rm_a"); });
  EXPECT_EQ(rt::Value(Row("rm_a")), (rt::Value{1, 1, -1, 0, 2})) << "a further count changes nothing else";
  // A location that starts at 99 never finishes, and shows work waiting while a step is open.
  rt.Call([&] { Look()->OpenRoom("rm_c"); });
  // Takes the count from 99 to 98, far from the 0 that would set done.
  rt.Call([&] { Look()->DecreaseRoomTasks("rm_c"); });
  EXPECT_EQ(Row("rm_c")[int_map_impl::kDone], 0);

  struct Case {
    const char* name;
    int mode;
    // Matters in mode 3 alone: the advanced and hardcore cases have it at 1 and still show no
    // marks.
    int custom_tasks;
    bool marks;
  };
  const Case cases[] = {
      {"casual", 0, 1, true},           {"advanced", 1, 1, false},          {"hardcore", 2, 1, false},
      {"custom, tasks on", 3, 1, true}, {"custom, tasks off", 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode has to be set before the map opens, because the marks are worked out at the
    // opening.
    State()["gamemode"] = c.mode;
    State()["custom_gamemode"]["tasks"] = c.custom_tasks;
    OpenMap();
    // With marks off the finished location does not even get the done picture; it keeps the task
    // picture at alpha 0.
    EXPECT_EQ(O("spr_int_map_rm_a_task").Picture(), c.marks ? kDone : kTask);
    EXPECT_EQ(O("spr_int_map_rm_a_task").Alpha(), c.marks ? 1 : 0);
    EXPECT_EQ(O("spr_int_map_rm_c_task").Picture(), kTask);
    EXPECT_EQ(O("spr_int_map_rm_c_task").Alpha(), c.marks ? 1 : 0);
    // Collectables wait in both open locations; the closed one shows only that it is closed.
    EXPECT_EQ(O("spr_int_map_rm_a_collect").Alpha(), c.marks ? 1 : 0);
    // The mark of a closed location does not depend on the mode, so it is expected in all five
    // cases.
    EXPECT_EQ(O("spr_int_map_rm_b_task").Picture(), kUnknown);
    EXPECT_EQ(O("spr_int_map_rm_b_task").Alpha(), 1);
    for (const char* legend :
         {"text_int_map_all_task_fulfilled", "spr_int_map_task_to_fulfill", "spr_int_map_collectibles"})
      EXPECT_EQ(O(legend).Alpha(), c.marks ? 1 : 0) << legend;
    rt.Call([&] { Look()->CloseLd(); });
    rt.Advance(0.3);
  }
}

// The mark follows the waiting steps, not the task count: "rm_a" still has 2 tasks counted but no
// step waiting, while "e4" waits in "rm_c". Once "e4" is done the mark goes, although the count of
// 99 has not moved.
TEST_F(MapTest, WorkWaitsOnlyWhereAStepIsAvailable) {
  rt.Call([&] { Look()->OpenRoom("rm_c"); });
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_c_task").Alpha(), 1);
  EXPECT_EQ(O("spr_int_map_rm_a_task").Alpha(), 0) << "no step of rm_a is waiting";
  rt.Call([&] { Look()->CloseLd(); });
  rt.Advance(0.3);
  Step("e4");
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_c_task").Alpha(), 0) << "marks follow the state at each opening";
}

// The last number in the row of "rm_a" is 2, the collectables it holds. One found leaves the mark
// standing; the second makes 2 of 2 and clears it at the next opening.
TEST_F(MapTest, CollectablesMarkClearsOnceAllAreFound) {
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_a_collect").Alpha(), 1) << "nothing found yet";
  rt.Call([&] {
    Look()->CloseLd();
    Look()->AddRoomCollectible("rm_a");
  });
  rt.Advance(0.3);
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_a_collect").Alpha(), 1);
  rt.Call([&] {
    Look()->CloseLd();
    Look()->AddRoomCollectible("rm_a");
  });
  rt.Advance(0.3);
  // Finds are counted in the state under the room's name, apart from the row, which keeps the
  // total.
  EXPECT_EQ(State()["collect_found"]["rm_a"], 2);
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_a_collect").Alpha(), 0);
}

TEST_F(MapTest, RowOperationsOnAnUnknownRoomChangeNothing) {
  // A copy, not a reference, so that the comparison below would notice a row changed or added by
  // the calls.
  const auto rows = C().Game_().map_rooms;
  rt.Call([&] {
    Look()->OpenRoom("rm_nowhere");
    Look()->BlockRoom("rm_nowhere");
    Look()->DecreaseRoomTasks("rm_nowhere");
    Look()->AddRoomCollectible("rm_nowhere");
  });
  EXPECT_EQ(C().Game_().map_rooms, rows);
  EXPECT_FALSE(State()["collect_found"].contains("rm_nowhere"));
  EXPECT_TRUE(rt.trace().Contains("'rm_nowhere' is no room of the map"));
}

// "mg_x" has no place on the map, so the marker stays at "rm_b", the room the player entered it
// from. Pressing that location keeps the player in "mg_x", while pressing "rm_a" travels as usual.
TEST_F(MapTest, FromAPlaceOffTheMapTheMarkerStandsWhereThePlayerCameFrom) {
  Step("e2");
  OpenMap();
  EXPECT_EQ(O(int_map_impl::kHere).Parent(), "obj_int_map_rm_a");
  EXPECT_EQ(O(int_map_impl::kHere).Picture(), int_map_impl::kHeroine);
  EXPECT_TRUE(Delivered("spr_int_map_rm_b"));
  rt.Advance(1.1);
  Goto("mg_x");
  OpenMap();
  EXPECT_EQ(O(int_map_impl::kHere).Parent(), "obj_int_map_rm_b");
  // The marked location is the way back: the map closes and the player stays.
  EXPECT_TRUE(Delivered("spr_int_map_rm_b"));
  rt.Advance(1.1);
  EXPECT_EQ(C().GetCurrentRoom(), "mg_x");
  EXPECT_EQ(InMap(), 0);
  // Another open location leaves the place for it.
  OpenMap();
  EXPECT_TRUE(Delivered("spr_int_map_rm_a"));
  rt.Advance(1.1);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_a");
}

TEST_F(MapTest, TheBonusChapterShowsThePrince) {
  State()["currentprogress"] = "ext";
  OpenMap();
  EXPECT_EQ(O(int_map_impl::kHere).Picture(), int_map_impl::kPrince);
}

// The journey is started by the story and not by a press on the map. The map has faded out after
// 0.3 seconds, and the room is checked once another second has passed.
TEST_F(MapTest, ARoomChangeFromElsewhereClosesTheMapFirst) {
  Step("e2");
  OpenMap();
  rt.Call([&] { Cmn().GotoRoom("rm_b"); });
  EXPECT_EQ(InMap(), 0);
  rt.Advance(0.3);
  EXPECT_FALSE(O("int_map").Visible());
  rt.Advance(1);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
}

TEST_F(MapTest, OpeningAndClosingOnlyOnceAndNeverHalfway) {
  auto* ui = rt.modules().Get<game::interface>("interface");
  // Calls the show directly, because OpenMap() would wait out the fade this test wants to look
  // into.
  rt.Call([&] { ui->MapShow(); });
  EXPECT_TRUE(O("int_map_input").Input()) << "the catcher holds presses while the map fades in";
  EXPECT_FALSE(O("int_map_impl").Input());
  // Half of the 0.3 second fade, so the second show arrives while the map is still coming in.
  rt.Advance(0.15);
  rt.Call([&] { ui->MapShow(); });
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_map"}) << "a second show is ignored";
  EXPECT_EQ(Played("aud_mapopen"), 1);
  rt.Advance(0.15);
  EXPECT_TRUE(O("int_map_impl").Input());
  EXPECT_FALSE(O("int_map_input").Input());

  // A close during the closing, and a location press then, do nothing more.
  rt.Call([&] { Look()->CloseLd(); });
  rt.Call([&] { Map()->Close(); });
  // Called directly, since a press would not reach the location during the fade. Three requests to
  // close leave a single closing sound.
  rt.Call([&] { Look()->ClkMapRoom("rm_a"); });
  EXPECT_EQ(Played("aud_map_close"), 1);
  rt.Advance(0.3);
  EXPECT_FALSE(O("int_map").Visible());

  // A close overtaken by a new opening leaves the map open.
  OpenMap();
  rt.Call([&] { Look()->CloseLd(); });
  rt.Advance(0.1);
  rt.Call([&] { ui->MapShow(); });
  // Runs past the moment the first close would have ended. Had its ending still taken effect, the
  // map would be hidden and the look detached, which the checks below rule out.
  rt.Advance(0.5);
  EXPECT_EQ(InMap(), 1);
  EXPECT_TRUE(O("int_map").Visible());
  EXPECT_EQ(O("int_map_impl").Parent(), "int_map");
  EXPECT_TRUE(O("int_map_impl").Input());
}

TEST_F(MapTest, TheHoverOfALocationGlowsAndGrows) {
  OpenMap();
  EXPECT_TRUE(Delivered("spr_int_map_rm_a", rt::InputEvent::Enter));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  EXPECT_EQ(Popup()->shown.back(), "pop_a");
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_map_rm_a_focus").Alpha(), 1, 1e-9);
  EXPECT_NEAR(O("obj_int_map_rm_a").Scale().x, 1.1, 1e-9);
  // A second enter at full size has nothing left to grow.
  EXPECT_TRUE(Delivered("spr_int_map_rm_a", rt::InputEvent::Enter));
  EXPECT_NEAR(O("obj_int_map_rm_a").Scale().x, 1.1, 1e-9);
  EXPECT_TRUE(Delivered("spr_int_map_rm_a", rt::InputEvent::Leave));
  rt.Advance(0.3);
  EXPECT_NEAR(O("obj_int_map_rm_a").Scale().x, 1.0, 1e-9);
  EXPECT_NEAR(O("spr_int_map_rm_a_focus").Alpha(), 0, 1e-9);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  // A map closed under the pointer takes its tooltip with it.
  EXPECT_TRUE(Delivered("spr_int_map_rm_a", rt::InputEvent::Enter));
  // Taken before the close, because the earlier leave may have hidden the tooltip already. No
  // leave event is sent this time, so the increase comes from the close itself.
  const int hides = Popup()->hides;
  rt.Call([&] { Look()->CloseLd(); });
  EXPECT_GT(Popup()->hides, hides);
}

// Loading the chapter sets the rows up afresh and then replays the finished steps on them. "e2"
// opens "rm_b" again, and "e3" takes "rm_a" from 2 tasks to 1; counting on top of the old row
// would give 0.
TEST_F(MapTest, TheReplayRebuildsTheRowsAtTheNextLevelLoad) {
  Step("e2");
  Step("e3");
  Save();
  EnterChapter("level1");
  rt.Settle(2);
  EXPECT_EQ(rt::Value(Row("rm_b")), (rt::Value{1, 0, 1, 0, 0}));
  EXPECT_EQ(Row("rm_a")[int_map_impl::kTasks], 1);
  OpenMap();
  EXPECT_EQ(O("spr_int_map_rm_b").Alpha(), 1);
  EXPECT_EQ(O(int_map_impl::kHere).Parent(), "obj_int_map_rm_a");
  EXPECT_TRUE(Delivered("spr_int_map_rm_b"));
  rt.Advance(1.1);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
}

class MobileMapTest : public MapFixture {
 protected:
  void SetUp() override {
    // Set before the fixture's own setup, so that the chapter already starts on this platform.
    rt.device().platform = "android";
    MapFixture::SetUp();
  }
};

// The look's graphics are unloaded when the closing fade ends and the device is asked to free
// unused resources, so the next opening has to load them again before the map can be drawn.
TEST_F(MobileMapTest, TheLookLeavesMemoryAtEveryClose) {
  OpenMap();
  EXPECT_TRUE(O("int_map_impl").Raw()->graphics_loaded);
  rt.Call([&] { Look()->CloseLd(); });
  rt.Advance(0.3);
  EXPECT_FALSE(O("int_map_impl").Raw()->graphics_loaded);
  const auto& req = rt.device().requests;
  EXPECT_NE(std::find(req.begin(), req.end(), "release_unused_resources"), req.end());
  OpenMap();
  EXPECT_TRUE(O("int_map_impl").Raw()->graphics_loaded);
}

}  // namespace
}  // namespace interface_test
