// The courtyard: its four close-ups on the main road, the knife's two uses in either order, the
// flowerpot's clicks, the house key, the steps it keeps for the square, and the replay at load.
#include <string>
#include <vector>

#include "game/levels/level1/rm_courtyard/rm_courtyard.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

// Plays the courtyard from saves that hold chosen done steps, through its lantern, garden gnomes,
// flowerpot and house door. Start loads the room with the steps a test needs, and the test then
// opens a close-up, uses or takes items, and checks the step records, the bar, the lock and the
// gates. Steps form chains, so a save has to list the earlier steps of a chain as well. The load
// tests check that the replayed steps rebuild the scene.
class CourtyardTest : public Level1RoomTest {
 protected:
  void Start(const std::vector<std::string>& done = {}) {
    // tutor_10 is the tutorial that the first entry brings up. It is saved as done here, so it
    // does not come up in these tests; the first-entry test leaves it out.
    std::vector<std::string> all = {"beg_level1", "tutor_enable", "tutor_10"};
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, "rm_courtyard");
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_courtyard");
  }
};

TEST_F(CourtyardTest, FirstEntryOpensTheMapRoomShowsTextAndTutorialOnce) {
  // The save stands in the square, so the courtyard is entered by a room change in play and not by
  // the load.
  Saved({"beg_level1", "tutor_enable"}, "rm_square");
  Enter();
  rt.Settle(3);
  rt.Call([&] { Cmn().GotoRoom("rm_courtyard"); });
  rt.Settle(3);
  EXPECT_TRUE(Done("opn_courtyard"));
  EXPECT_EQ(Impl().tutorial.current, "tutor_10");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_courtyard_env"));
}

TEST_F(CourtyardTest, EachGateOpensItsCloseUpByAClickBeforeAnyWasOpened) {
  // Close-ups not yet opened stand in the room's scene: they must not cover its gates.
  for (const char* name : {"lantern", "gardengnomes", "flowerpot", "housedoor"}) {
    SCOPED_TRACE(name);
    Start();
    const std::string zz = std::string("zz_") + name;
    EXPECT_FALSE(O(zz).Input());
    EXPECT_TRUE(Click(std::string("gzz_courtyard_") + name));
    EXPECT_EQ(C().GetCurrentSubRoom(), zz);
  }
}

TEST_F(CourtyardTest, LanternReflectionLocksUntilItsEndThenTheKnifeOpensTheStone) {
  Start({"get_knife"});
  Give("inv_knife");
  rt.Settle(3);
  // The close-up is opened by a direct call with a short Advance, so that the lock can be seen
  // while the reflection video is still running.
  rt.Call([&] { Cmn().GotoSubRoom("zz_lantern"); });
  rt.Advance(0.1);
  EXPECT_TRUE(Locked()) << "no input from the zoom's start";
  rt.Settle(10);
  EXPECT_FALSE(Locked());
  // opn_lantern marks the opening and opn_lanternend the end of the video; a save with only the
  // first stands for a visit broken off in between.
  EXPECT_TRUE(Done("opn_lanternend"));
  EXPECT_FALSE(Exists("vid_lantern_reflection"));

  Use("inv_knife", "obj_lantern_use_knife");
  EXPECT_TRUE(Done("use_knife"));
  EXPECT_TRUE(InBar("inv_knife")) << "the knife leaves with its second use";
  EXPECT_TRUE(O("spr_lantern_medallionheart").Input());
  EXPECT_TRUE(Click("spr_lantern_medallionheart"));
  EXPECT_TRUE(Click("spr_lantern_coins"));
  EXPECT_TRUE(InBar("inv_medallionheart"));
  EXPECT_TRUE(InBar("inv_coins"));
  EXPECT_TRUE(Click("obj_lantern_clk_lantern"));
  EXPECT_TRUE(Done("clk_lantern"));
  EXPECT_TRUE(Click("spr_lantern_lamp"));
  EXPECT_TRUE(InBar("inv_lamp"));
}

TEST_F(CourtyardTest, LeftDuringTheVideoTheNextOpeningSkipsItAndTakesTheKnife) {
  // opn_lantern without opn_lanternend is the broken-off visit: the next opening has to record the
  // end itself and leave the input free.
  Start({"get_knife", "opn_lantern"});
  Give("inv_knife");
  Zoom("zz_lantern");
  EXPECT_TRUE(Done("opn_lanternend"));
  EXPECT_FALSE(Locked());
  Use("inv_knife", "obj_lantern_use_knife");
  EXPECT_TRUE(Done("use_knife"));
}

TEST_F(CourtyardTest, KnifeOnTheStoneAfterTheStatueUseLeavesTheBar) {
  // use_tongs counts as the knife's other use. With it done, the stone is the second use and takes
  // the knife out of the bar, whereas in the reflection test the same drop leaves it there.
  Start({"get_knife", "opn_lantern", "opn_lanternend", "use_tongs"});
  Give("inv_knife");
  Zoom("zz_lantern");
  Use("inv_knife", "obj_lantern_use_knife");
  EXPECT_TRUE(Done("use_knife"));
  EXPECT_FALSE(InBar("inv_knife"));
}

TEST_F(CourtyardTest, KnifeOnTheRoomGateInsideTheLanternOpensNothing) {
  Start({"get_knife", "opn_lantern"});
  Give("inv_knife");
  rt.Call([&] { Cmn().GotoSubRoom("zz_lantern"); });
  rt.Settle(3);
  Use("inv_knife", "gzz_courtyard_lantern");
  EXPECT_FALSE(Done("use_knife")) << "inside a close-up the gate test never matches";
}

TEST_F(CourtyardTest, HieroglyphGivesButtonAndRazorAndTheSecondTakeClosesTheLantern) {
  // Lamp, heart and coins are already taken, so the button and the razor are the last two things
  // in the lantern. The button leaves the close-up open and the razor closes it and hides the
  // gate.
  Start({"opn_lantern", "opn_lanternend", "clk_lantern", "get_lamp", "get_knife", "use_knife", "get_medallionheart",
         "get_coins", "get_hieroglyph"});
  Give("inv_hieroglyph");
  Zoom("zz_lantern");
  // The note is not the hieroglyph's place: the drop is refused and the item stays for the right
  // place below.
  Use("inv_hieroglyph", "spr_lantern_note");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_hieroglyph"));
  Use("inv_hieroglyph", "obj_lantern_use_hieroglyph");
  EXPECT_TRUE(Done("use_hieroglyph"));
  EXPECT_FALSE(InBar("inv_hieroglyph"));
  EXPECT_TRUE(Click("spr_lantern_button2"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lantern");
  EXPECT_TRUE(Click("spr_lantern_razor"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(O("gzz_courtyard_lantern").Visible());
  EXPECT_TRUE(InBar("inv_button2"));
  EXPECT_TRUE(InBar("inv_razor"));
}

TEST_F(CourtyardTest, GnomesToTheValve) {
  Start({"get_gardengnome", "get_wrench"});
  Give("inv_gardengnome");
  Give("inv_wrench");
  rt.Settle(3);
  Use("inv_gardengnome", "gzz_courtyard_gardengnomes");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_gardengnomes") << "the gate opens the close-up";
  EXPECT_FALSE(Done("use_gardengnome"));
  Use("inv_gardengnome", "obj_gardengnomes_use_gardengnome");
  EXPECT_TRUE(Done("use_gardengnome"));
  EXPECT_TRUE(Click("spr_gardengnomes_screwdriver"));
  EXPECT_TRUE(InBar("inv_screwdriver"));
  // The gnome is put back by this click before the wrench is used; the wrench's drop then also
  // takes the valve, closes the close-up and removes its gate.
  EXPECT_TRUE(Click("obj_gardengnomes_clk_gardengnome"));
  EXPECT_TRUE(Done("clk_putgnomeback"));
  Use("inv_wrench", "obj_gardengnomes_use_wrench");
  EXPECT_TRUE(Done("use_wrench"));
  EXPECT_TRUE(Done("get_valve"));
  EXPECT_TRUE(InBar("inv_valve"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_courtyard_gardengnomes"));
  EXPECT_FALSE(Locked());
}

TEST_F(CourtyardTest, SpokeDropsTheFlowerpotThreeClicksThenTheKeyOpensTheHouse) {
  Start({"get_spoke"});
  Give("inv_spoke");
  Zoom("zz_flowerpot");
  // Drop and a short Advance catch the lock during the fall; the long Settle after it lets the
  // close-up shut and the pot land in the room.
  Drop("inv_spoke", "obj_flowerpot_use_spoke");
  rt.Advance(0.2);
  EXPECT_TRUE(Locked());
  rt.Settle(10);
  EXPECT_TRUE(Done("use_spoke"));
  EXPECT_FALSE(Locked()) << "the fall in the room ends the lock";
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("anm_courtyard_flowerpot_fall"));
  EXPECT_EQ(O("spr_courtyard_flowerpot_fallen").Alpha(), 1);

  Zoom("zz_housedoor");
  EXPECT_TRUE(Done("opn_housedoor"));
  // The same object is clicked three times and each click records the next step; after the third
  // the object is gone and the dirt lies at its last position.
  for (const char* e : {"clk_flowerpot1", "clk_flowerpot2", "clk_flowerpot3"}) {
    EXPECT_TRUE(Click("obj_housedoor_clk_flowerpot")) << e;
    EXPECT_TRUE(Done(e)) << e;
  }
  EXPECT_EQ(O("spr_housedoor_dirt_3").Pos(), (rt::Vec2{-121, 127}));
  EXPECT_FALSE(Exists("obj_housedoor_clk_flowerpot"));

  // Off the keyhole the key comes back.
  rt.input().Press("spr_housedoor_key");
  // Pressing the key hands over to a separate drag object, and that one is dropped. On a wrong
  // target the key in the close-up must be shown again and take input, or the house could not be
  // opened any more.
  Use("spr_housedoor_key_drag", "spr_housedoor_back");
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(O("spr_housedoor_key").Alpha(), 1);
  EXPECT_TRUE(O("spr_housedoor_key").Input());
  rt.input().Press("spr_housedoor_key");
  Use("spr_housedoor_key_drag", "obj_housedoor_use_key");
  EXPECT_TRUE(Done("use_housekey"));
  EXPECT_TRUE(Click("obj_housedoor_clk_housekey"));
  EXPECT_TRUE(Done("clk_housekey"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // The door's close-up gate is replaced by the gate that leads into the house.
  EXPECT_TRUE(O("grm_courtyard_inhouse").Visible());
  EXPECT_FALSE(Exists("gzz_courtyard_housedoor"));
}

TEST_F(CourtyardTest, LoadWithOneFlowerpotClickGoesOnWithTheSecond) {
  // One of three clicks is saved. The load has to put the first dirt where that click left it, and
  // the next click must record clk_flowerpot2 alone.
  Start({"use_spoke", "clk_flowerpot1"});
  EXPECT_EQ(O("spr_housedoor_dirt_1").Pos(), (rt::Vec2{-171, 248}));
  EXPECT_EQ(O("spr_courtyard_flowerpot_fallen").Alpha(), 1);
  Zoom("zz_housedoor");
  EXPECT_TRUE(Click("obj_housedoor_clk_flowerpot"));
  EXPECT_TRUE(Done("clk_flowerpot2"));
  EXPECT_FALSE(Done("clk_flowerpot3"));
}

TEST_F(CourtyardTest, LoadWithAllDoneRebuildsTheCourtyardAndTheSquare) {
  // The save lists takes without later uses for the five items checked below, so each must be back
  // in the bar.
  Start({"opn_courtyard", "opn_lantern", "opn_lanternend", "clk_lantern", "get_lamp", "use_hieroglyph", "get_button2",
         "get_razor", "use_gardengnome", "get_screwdriver", "clk_putgnomeback", "use_wrench", "get_valve", "use_spoke",
         "clk_flowerpot1", "clk_flowerpot2", "clk_flowerpot3", "use_housekey", "clk_housekey"});
  EXPECT_FALSE(O("gzz_courtyard_lantern").Visible());
  EXPECT_FALSE(Exists("gzz_courtyard_gardengnomes"));
  EXPECT_FALSE(Exists("gzz_courtyard_flowerpot"));
  EXPECT_FALSE(Exists("gzz_courtyard_housedoor"));
  EXPECT_TRUE(O("grm_courtyard_inhouse").Visible());
  EXPECT_FALSE(Exists("vid_lantern_reflection"));
  for (const char* item : {"inv_lamp", "inv_button2", "inv_razor", "inv_screwdriver", "inv_valve"})
    EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(G().map_rooms["rm_courtyard"][2], 0) << "both map tasks counted";
}

// Continued with the lantern's items taken and the knife used once: the replayed knife and
// lantern steps leave the taken items alone.
TEST_F(CourtyardTest, LoadAfterTheLanternsTakesTouchesNoTakenItem) {
  // The lamp and the coins are both taken and used here, so neither may be rebuilt in the lantern
  // or asked for by a replayed step.
  Saved({"beg_level1", "tutor_enable", "clk_squarefirst", "get_knife", "opn_courtyard", "opn_lantern", "opn_lanternend",
         "clk_lantern", "get_lamp", "use_knife", "get_medallionheart", "get_coins", "use_coins", "use_lamp",
         "opn_dollshop", "win_dollshop", "get_spoke", "get_fishingline"},
        "rm_square");
  Enter();
  rt.Settle(3);
  rt.Call([&] { Cmn().GotoRoom("rm_courtyard"); });
  rt.Settle(3);
  EXPECT_FALSE(Exists("spr_lantern_lamp"));
  EXPECT_FALSE(Exists("spr_lantern_coins"));
  // Matches the start of the name, so the trace may hold no missing-object message for an object
  // of the lantern with this prefix.
  EXPECT_FALSE(rt.trace().Contains("missing object 'spr_lantern_"));
}

TEST_F(CourtyardTest, TouchPlacesLockOnlyWhileTheirAnimationPlays) {
  Start();
  Zoom("zz_housedoor");
  // Lets the first opening of the door run out, so that the lock checked next can only come from
  // the touch.
  rt.Settle(10);
  rt.input().Press("obj_housedoor_touch_door");
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  // With its animation gone the touch does nothing, and nothing stays locked.
  rt.scene().Delete("anm_housedoor_touch_door");
  rt.input().Press("obj_housedoor_touch_door");
  rt.Settle(2);
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level1_test
