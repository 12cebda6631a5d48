// The library's second floor: its first visit, the stone heart's five parts in any order, the
// magic glue's two uses in either order, the cabinet's drawer and its two takes, the cobweb and the
// old-books gate, the touch remarks, and the replay of done steps at a level load.
#include <array>
#include <string>
#include <vector>

#include "game/levels/level2/rm_secondfloor/rm_secondfloor.h"
#include "tests/game/level2/upper_rooms_fixture.h"

namespace level2_test {
namespace {

using game::rm_secondfloor;

// Plays the floor's tasks and checks the recorded steps, the item bar, the close-ups and the
// objects after each action. Most tests enter through Start, which puts these reached steps ahead
// of the test's own, so a test can begin halfway, for instance with the heart already assembled.
// Several end states are checked twice, once after playing and once after a replay, and the two
// must agree. The glue ties the desk to the broken compass window, so its tests move between both.
const std::vector<std::string> kReached = {"beg_level2", "win_ondoor", "opn_secondfloor"};
// Indexed by part number minus one, so part 2 is clicked at entry 1. Parts 2 and 4 are reached
// through their hint objects, the others through their own sprites.
const char* const kPlaces[] = {"spr_librariandesk_heart_part_1a", "obj_librariandesk_heart_part_2_hint",
                               "spr_librariandesk_heart_part_3", "obj_librariandesk_heart_part_4_hint",
                               "spr_librariandesk_heart_part_5"};
// The desk with all five parts in place. The wrench belongs here too, because in play the first
// click on a part takes it.
const std::vector<std::string> kAssembled = {"get_lvl2wrench",
                                             "clk_stoneheartassembling1",
                                             "clk_stoneheartassembling2",
                                             "clk_stoneheartassembling3",
                                             "clk_stoneheartassembling4",
                                             "clk_stoneheartassembling5"};

class SecondFloorTest : public Level2RoomTest {
 protected:
  void Start(std::vector<std::string> done = {}, bool first = false) {
    std::vector<std::string> all = kReached;
    // Depends on opn_secondfloor being the last entry of kReached; a step added after it would be
    // removed in its place.
    if (first) all.pop_back();
    all.insert(all.end(), done.begin(), done.end());
    // The qualifier is needed because this class's own Start hides the base one, which also takes
    // the room's name.
    Level2RoomTest::Start("rm_secondfloor", all);
  }
  // Returns a followed by b and changes neither source, since a is a copy. With one glue step and
  // kAssembled it gives seven steps, the glue first.
  static std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(SecondFloorTest, FirstVisitOpensTheMapWithItsTextAndMusicOnce) {
  // Leaves opn_secondfloor out of the save, so that entering the room has to record it.
  Saved({"beg_level2", "win_ondoor"}, "rm_secondfloor");
  Enter();
  // Half a second is enough for the opening to begin, and the text and music are read while they
  // are still on.
  rt.Advance(0.5);
  EXPECT_TRUE(Done("opn_secondfloor"));
  EXPECT_EQ(BarText(), "bbt_secondfloor_open");
  EXPECT_TRUE(rt.sound().IsPlaying(rm_secondfloor::kMusic));
  EXPECT_EQ(G().map_rooms["rm_secondfloor"][0], 1);
  EXPECT_EQ(Plays(rm_secondfloor::kEnv), 1);
}

TEST_F(SecondFloorTest, AResumedVisitShowsNeitherTextNorMusic) {
  Start();
  rt.Advance(0.5);
  EXPECT_EQ(BarText(), "");
  EXPECT_FALSE(Played(rm_secondfloor::kMusic));
  EXPECT_EQ(G().map_rooms["rm_secondfloor"][0], 1) << "the replay opens the room on the map";
  // The room's background sound does not hang on the first visit: it starts once here as well,
  // while the opening music stays silent.
  EXPECT_EQ(Plays(rm_secondfloor::kEnv), 1);
}

// The parts in five orders: whichever comes first takes the wrench, whichever comes fifth
// completes the heart.
class HeartPartsOrder : public SecondFloorTest, public ::testing::WithParamInterface<std::array<int, 5>> {};

TEST_P(HeartPartsOrder, TheFifthPartCompletesTheHeart) {
  Start();
  Zoom("zz_librariandesk");
  const std::array<int, 5> order = GetParam();
  for (size_t k = 0; k < order.size(); ++k) {
    // Part numbers run from 1 and the places from 0. In the order 2, 4, 1, 5, 3 the first pass has
    // n = 2 and clicks kPlaces[1].
    const int n = order[k];
    ASSERT_TRUE(Click(kPlaces[n - 1])) << n;
    if (k == 0) {
      EXPECT_TRUE(Done("get_lvl2wrench")) << "the first click takes the wrench";
      EXPECT_EQ(C().GetCurrentSubRoom(), "zz_librariandesk") << "the desk stays open";
    }
    EXPECT_TRUE(Done("clk_stoneheartassembling" + std::to_string(n)));
    // The next pass clicks at once, with no Settle in the loop, so a lock left on by one part
    // would block the following one.
    EXPECT_FALSE(Locked());
    const bool last = k + 1 == order.size();
    // The glue's place takes input only after the fifth part, and the room's first heart picture
    // disappears at that same moment. Both are checked on every pass, so a change that comes too
    // early fails as surely as one that never comes.
    EXPECT_EQ(O("obj_librariandesk_use_magicglue").Input(), last);
    EXPECT_EQ(Exists("spr_secondfloor_desk_heart_1"), !last);
  }
  rt.Settle(5);
  // The wrench's step is recorded at the first click, but its place in the bar is checked only
  // after time has passed.
  EXPECT_TRUE(InBar("inv_lvl2wrench"));
  EXPECT_FALSE(Exists("spr_secondfloor_desk_wrench"));
  EXPECT_EQ(O("spr_secondfloor_desk_heart_2").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_librariandesk_heart_bbt"));
  EXPECT_FALSE(Exists("obj_librariandesk_heart_part_2_hint"));
  EXPECT_FALSE(Exists("obj_librariandesk_heart_part_4_hint"));
  // Each part stands at its end point without input, its placed shadow shown.
  EXPECT_NEAR(O("spr_librariandesk_heart_part_5").X(), 92, 1e-9);
  EXPECT_NEAR(O("spr_librariandesk_heart_part_5").Y(), 28, 1e-9);
  EXPECT_NEAR(O("spr_librariandesk_heart_part_4").Angle(), 0.609999, 1e-9);
  EXPECT_FALSE(O("spr_librariandesk_heart_part_1a").Input());
  EXPECT_EQ(O("spr_librariandesk_heart_shadow_3b").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_librariandesk_heart_shadow_3a"));
}

// Every part comes first in exactly one order, so the wrench is taken once through each of the
// five. The orders end on parts 5, 1, 3, 4 and 1.
INSTANTIATE_TEST_SUITE_P(FiveOrders, HeartPartsOrder,
                         ::testing::Values(std::array<int, 5>{1, 2, 3, 4, 5}, std::array<int, 5>{5, 4, 3, 2, 1},
                                           std::array<int, 5>{2, 4, 1, 5, 3}, std::array<int, 5>{3, 1, 5, 2, 4},
                                           std::array<int, 5>{4, 5, 2, 3, 1}));

TEST_F(SecondFloorTest, GlueOpensTheDeskFromItsGateAndIsAWrongUseOnLooseParts) {
  Start({"get_magicglue"});
  Use("inv_magicglue", "gzz_secondfloor_librariandesk");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_librariandesk");
  EXPECT_TRUE(InBar("inv_magicglue"));
  // Checked before the second use, so that the wrong use seen afterwards can only come from the
  // loose parts.
  EXPECT_FALSE(Wrong());
  Use("inv_magicglue", "obj_librariandesk_use_magicglue");
  EXPECT_TRUE(Wrong()) << "the parts are not in place";
  EXPECT_FALSE(Done("use_magicgluelibrarian"));
  EXPECT_TRUE(InBar("inv_magicglue"));
}

TEST_F(SecondFloorTest, GluedJoinedAndTakenTheHeartClosesTheDeskForGood) {
  Start(With({"get_magicglue"}, kAssembled));
  Zoom("zz_librariandesk");
  // The same click succeeds once the glue has run, so this shows that the glue enables the join
  // and the assembled parts alone do not.
  EXPECT_FALSE(Click("obj_librariandesk_clk_stoneheart")) << "nothing to join before the glue";
  Use("inv_magicglue", "obj_librariandesk_use_magicglue");
  rt.Settle(20);
  EXPECT_TRUE(Done("use_magicgluelibrarian"));
  EXPECT_TRUE(InBar("inv_magicglue")) << "the compass still needs the glue";
  EXPECT_FALSE(Exists("obj_librariandesk_use_magicglue"));
  // The glue animation is not removed when it ends; it rests on this frame as the picture of the
  // glued heart until the join clears it.
  EXPECT_EQ(O("anm_librariandesk_use_magicglue").Frame(), 274);
  EXPECT_FALSE(Locked());

  EXPECT_TRUE(Click("obj_librariandesk_clk_stoneheart"));
  rt.Settle(5);
  EXPECT_TRUE(Done("clk_stoneheart"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_librariandesk_heart_parts"));
  EXPECT_FALSE(Exists("anm_librariandesk_use_magicglue"));
  // The room's own desk picture follows the close-up: heart_1 while parts are loose, heart_2 once
  // they are assembled and heart_3 after the join. Each step must remove the earlier picture or
  // two would show together.
  EXPECT_EQ(O("spr_secondfloor_desk_heart_3").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_secondfloor_desk_heart_2"));

  // The joined heart is a different object from the loose parts, so the take is clicked here and
  // not on heart_parts.
  EXPECT_TRUE(Click("obj_librariandesk_heart_parts_2"));
  rt.Settle(5);
  EXPECT_TRUE(Done("get_stoneheart"));
  EXPECT_TRUE(InBar("inv_stoneheart"));
  // Taking the heart is the desk's last task, so the close-up shuts by itself and its gate goes
  // with it.
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_secondfloor_librariandesk"));
  EXPECT_FALSE(Exists("spr_secondfloor_desk_heart_3"));
}

// The glue's two uses in either order: it stays after the first and leaves with the second.
class MagicGlueOrder : public SecondFloorTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Glues the compass inside its item window. The item is given only if the start did not already
  // put it in the bar, and the window is closed at the end so that the desk can be used next.
  void GlueCompass() {
    if (!InBar("inv_brokencompass")) GiveComplex("inv_brokencompass");
    rt.Settle(2);
    Open("brokencompass");
    ASSERT_EQ(Shown(), "inv_complex_brokencompass");
    // Despite its name, this is the place that takes the glue.
    Use("inv_magicglue", "obj_complex_brokencompass_use_adhesivetape");
    rt.Settle(20);
    EXPECT_TRUE(Done("use_magicgluecompass"));
    EXPECT_FALSE(Locked());
    CloseWindow();
  }
  // Needs the five parts in place, or the glue would be a wrong use. It leaves the close-up again
  // so that the compass may follow.
  void GlueHeart() {
    Zoom("zz_librariandesk");
    Use("inv_magicglue", "obj_librariandesk_use_magicglue");
    rt.Settle(20);
    EXPECT_TRUE(Done("use_magicgluelibrarian"));
    Unzoom();
  }
};

// With true the compass is glued first and the heart second, with false the reverse. The glue must
// still be in the bar between the two, so neither use may spend it alone.
TEST_P(MagicGlueOrder, TheSecondUseSpendsTheGlue) {
  const bool compass_first = GetParam();
  Start(With({"get_magicglue", "get_brokencompass", "get_arrow"}, kAssembled));
  Give("inv_magicglue");
  rt.Settle(2);
  if (compass_first) GlueCompass();
  else GlueHeart();
  EXPECT_TRUE(InBar("inv_magicglue"));
  if (compass_first) GlueHeart();
  else GlueCompass();
  EXPECT_FALSE(InBar("inv_magicglue"));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, MagicGlueOrder, ::testing::Bool());

TEST_F(SecondFloorTest, GlueBeforeTheArrowMovesTheArrowsPlaceAfterItFreesTheCompass) {
  Start({"get_magicglue", "get_brokencompass"});
  Open("brokencompass");
  // The glow is switched on by hand, so that finding it at 0 in the end proves that the glue step
  // turned it off.
  O("inv_brokencompass_star_light").SetAlpha(1);
  Give("inv_magicglue");
  rt.Settle(2);
  // Drops the glue and advances only a tenth of a second, to catch the lock while the animation is
  // still running; after a full Settle it would be released.
  Drop("inv_magicglue", "obj_complex_brokencompass_use_adhesivetape");
  rt.Advance(0.1);
  EXPECT_TRUE(Locked()) << "the glue runs";
  rt.Settle(20);
  EXPECT_TRUE(Done("use_magicgluecompass"));
  EXPECT_FALSE(Exists("obj_complex_brokencompass_use_adhesivetape"));
  EXPECT_FALSE(Exists("anm_complex_brokencompass_use_glue"));
  EXPECT_EQ(O("spr_complex_brokencompass_tape").Alpha(), 1);
  EXPECT_NEAR(O("spr_complex_brokencompass_compass_2").X(), -1, 1e-9);
  EXPECT_NEAR(O("spr_complex_brokencompass_compass_2").Y(), 64, 1e-9);
  // The arrow's place has to move with the mended compass, or the arrow would be dropped where the
  // compass no longer is.
  EXPECT_NEAR(O("obj_complex_brokencompass_use_arrow").Y(), -88, 1e-9);
  // Without the arrow the compass is mended but not complete, so it must not be takeable yet.
  EXPECT_FALSE(O("spr_complex_brokencompass_compass").Input());
  EXPECT_EQ(O("inv_brokencompass_star_light").Alpha(), 0) << "the arrow is still to be found";
}

TEST_F(SecondFloorTest, GlueAfterTheArrowLetsTheCompassBeTaken) {
  Start({"get_magicglue", "get_brokencompass", "get_arrow", "use_arrow"});
  Open("brokencompass");
  // Set to 1 as in the test before, but here it must survive, which separates the two outcomes of
  // the same glue step.
  O("inv_brokencompass_star_light").SetAlpha(1);
  Use("inv_magicglue", "obj_complex_brokencompass_use_adhesivetape");
  rt.Settle(20);
  EXPECT_TRUE(Done("use_magicgluecompass"));
  // With use_arrow already done, the glue is the last thing missing, and the compass accepts input
  // at once.
  EXPECT_TRUE(O("spr_complex_brokencompass_compass").Input());
  EXPECT_EQ(O("inv_brokencompass_star_light").Alpha(), 1) << "the arrow was taken: the glow stays";
}

TEST_F(SecondFloorTest, TheBrokenCompassIsMendedInWhateverRoomItIsOpen) {
  // Calls the base Start to begin in another room, with no second-floor step in the list, so the
  // mending cannot lean on that floor having been opened.
  Level2RoomTest::Start("rm_underpass", {"beg_level2", "opn_underpass", "get_magicglue", "get_brokencompass"});
  Give("inv_magicglue");
  GiveComplex("inv_brokencompass");
  rt.Settle(2);
  Open("brokencompass");
  Use("inv_magicglue", "obj_complex_brokencompass_use_adhesivetape");
  rt.Settle(20);
  EXPECT_TRUE(Done("use_magicgluecompass"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_magicglue")) << "the heart still needs it";
  EXPECT_EQ(C().GetCurrentRoom(), "rm_underpass");
}

TEST_F(SecondFloorTest, GlueOnTheBrokenCompassWithAnotherItemOpenIsAWrongUse) {
  Start({"get_magicglue", "get_brokencompass", "get_lvl2matches"});
  GiveComplex("inv_fardel");
  rt.Settle(2);
  Open("fardel");
  Use("inv_magicglue", "obj_complex_brokencompass_use_adhesivetape");
  EXPECT_FALSE(Done("use_magicgluecompass"));
  // The compass's place still exists while another item's window is open, so its existence alone
  // must not let the glue work.
  EXPECT_TRUE(Exists("obj_complex_brokencompass_use_adhesivetape"));
}

TEST_F(SecondFloorTest, TheCompassOpensTheDrawerAndTheCabinetClosesOnItsSecondTake) {
  Start({"get_compass"});
  Use("inv_compass", "gzz_secondfloor_lvl2cabinet");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_lvl2cabinet");
  EXPECT_FALSE(Clickable("spr_lvl2cabinet_dusterbrush")) << "the drawer is locked";
  // Empties the bar text so that the remark read next must come from this click and not from
  // opening the cabinet.
  ClearBar();
  ASSERT_TRUE(Click("obj_lvl2cabinet_use_compass"));
  EXPECT_EQ(BarText(), "bbt_obj_lvl2cabinet_use_compass");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  Use("inv_compass", "obj_lvl2cabinet_use_compass");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_compass"));
  EXPECT_FALSE(InBar("inv_compass"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl2cabinet") << "the cabinet stays open";
  EXPECT_EQ(O("obj_lvl2cabinet_compas").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_lvl2cabinet_touch_drawer"));
  // The drawer's change must reach the room view too, where the second cabinet picture replaces
  // the first.
  EXPECT_FALSE(Exists("spr_secondfloor_cabinet_1"));
  EXPECT_EQ(O("spr_secondfloor_cabinet_2").Alpha(), 1);
  EXPECT_TRUE(Clickable("spr_lvl2cabinet_dusterbrush"));
  EXPECT_TRUE(Clickable("spr_lvl2cabinet_rune22"));
}

class DrawerOrder : public SecondFloorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DrawerOrder, TheSecondTakeClosesTheCabinetAndTakesItsGate) {
  const bool brush_first = GetParam();
  // The first rune part is already taken, so the one in the drawer completes the pair whichever
  // order is played.
  Start({"get_compass", "use_compass", "get_rune1"});
  Zoom("zz_lvl2cabinet");
  const std::string first = brush_first ? "spr_lvl2cabinet_dusterbrush" : "spr_lvl2cabinet_rune22";
  const std::string second = brush_first ? "spr_lvl2cabinet_rune22" : "spr_lvl2cabinet_dusterbrush";
  EXPECT_TRUE(Click(first));
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl2cabinet");
  // One object is still inside after the first take, so the gate must stay usable; only the second
  // take may remove it.
  EXPECT_TRUE(Live("gzz_secondfloor_lvl2cabinet"));
  EXPECT_TRUE(Click(second));
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_secondfloor_lvl2cabinet"));
  EXPECT_TRUE(Done("get_dusterbrush") && Done("get_rune2"));
  EXPECT_TRUE(InBar("inv_dusterbrush") && InBar("inv_rune"));
  EXPECT_EQ(O("inv_bookwithsecret_star_light").Alpha(), 1) << "both rune parts are taken";
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DrawerOrder, ::testing::Bool());

TEST_F(SecondFloorTest, TheSecondRunePartAloneLightsNoBook) {
  // Same start as the drawer test but without get_rune1: the rune reaches the bar, yet the book
  // must stay dark.
  Start({"get_compass", "use_compass"});
  Zoom("zz_lvl2cabinet");
  EXPECT_TRUE(Click("spr_lvl2cabinet_rune22"));
  rt.Settle(5);
  EXPECT_TRUE(InBar("inv_rune"));
  EXPECT_EQ(O("inv_bookwithsecret_star_light").Alpha(), 0);
}

TEST_F(SecondFloorTest, TheBrushSweepsTheCobwebOffTheScenesGate) {
  Start({"get_compass", "use_compass", "get_dusterbrush"});
  // The scene's gate must be dead at the start, otherwise finding it live at the end would say
  // nothing about the cobweb.
  ASSERT_FALSE(Live("gho_secondfloor_oldbooks"));
  // Aims at the place inside while the close-up is shut. The brush has to go through the gate
  // first, and this early drop must neither sweep the web nor spend the brush.
  Use("inv_dusterbrush", "obj_books_use_dusterbrush");
  EXPECT_TRUE(Wrong()) << "the books are not open";
  Use("inv_dusterbrush", "gzz_secondfloor_books");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_books");
  ClearBar();
  ASSERT_TRUE(Click("obj_books_use_dusterbrush"));
  EXPECT_EQ(BarText(), "bbt_obj_books_use_dusterbrush");
  rt.Settle(5);
  Use("inv_dusterbrush", "obj_books_use_dusterbrush");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_dusterbrush"));
  EXPECT_FALSE(InBar("inv_dusterbrush"));
  // Sweeping is the only task here, so the close-up closes by itself and uncovers the scene's
  // gate.
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("gzz_secondfloor_books"));
  EXPECT_FALSE(Exists("spr_secondfloor_books_web"));
  EXPECT_FALSE(Exists("anm_books_touch_web"));
  EXPECT_TRUE(Live("gho_secondfloor_oldbooks"));
}

TEST_F(SecondFloorTest, TheScenesFirstListFoundHidesTheDeskObjectsUntilItsWin) {
  Start({"use_dusterbrush"});
  auto& room = *rt.modules().Get<rm_secondfloor>("rm_secondfloor");
  // PreOpen is called by hand because the test changes the scene's state without leaving the room;
  // the second call makes the room read the new stage.
  rt.Call([&] { room.PreOpen(); });
  EXPECT_EQ(O("spr_secondfloor_ho_objects").Alpha(), 1) << "the scene's first list is still open";
  Std()["win_oldbooks"]["stage"] = rt::Value::array({2, 2});
  rt.Call([&] { room.PreOpen(); });
  EXPECT_EQ(O("spr_secondfloor_ho_objects").Alpha(), 0);
}

// The saved list names the gluing before the parts it holds together, since kAssembled is appended
// at the end, and the rebuilt desk must come out right all the same.
TEST_F(SecondFloorTest, ReplayRebuildsTheRoomAsTheStepsLeftIt) {
  // Parts placed and glued, heart not joined; the cabinet open with the rune taken.
  Start(With({"get_magicglue", "use_magicgluelibrarian", "get_compass", "use_compass", "get_rune2"}, kAssembled));
  EXPECT_TRUE(InBar("inv_lvl2wrench"));
  EXPECT_TRUE(InBar("inv_rune"));
  EXPECT_FALSE(InBar("inv_compass"));
  EXPECT_FALSE(Exists("spr_secondfloor_desk_heart_1"));
  EXPECT_EQ(O("spr_secondfloor_desk_heart_2").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_librariandesk_use_magicglue"));
  EXPECT_EQ(O("anm_librariandesk_use_magicglue").Frame(), 274);
  // Lets a second pass and reads the frame again, because an animation that was set to its last
  // frame but left running would match only once.
  rt.Advance(1);
  EXPECT_EQ(O("anm_librariandesk_use_magicglue").Frame(), 274) << "it stands";
  EXPECT_EQ(O("spr_librariandesk_heart_shadow_2b").Alpha(), 1);
  EXPECT_NEAR(O("spr_librariandesk_heart_part_1a").X(), -164, 1e-9);
  EXPECT_TRUE(O("obj_librariandesk_clk_stoneheart").Input());
  EXPECT_EQ(O("spr_secondfloor_cabinet_2").Alpha(), 1);
  EXPECT_TRUE(Live("gzz_secondfloor_lvl2cabinet")) << "the brush is still in the drawer";
  Zoom("zz_librariandesk");
  // Goes on playing from the rebuilt state, which shows that the replay restored working objects
  // and not just their looks.
  EXPECT_TRUE(Click("obj_librariandesk_clk_stoneheart"));
  rt.Settle(5);
  EXPECT_TRUE(Done("clk_stoneheart"));
  EXPECT_TRUE(Clickable("obj_librariandesk_heart_parts_2"));
}

TEST_F(SecondFloorTest, ReplayOfTheWholeFloorLeavesOnlyTheSceneGate) {
  Start(With(
      {"get_magicglue", "use_magicgluelibrarian", "clk_stoneheart", "get_stoneheart", "get_brokencompass", "use_arrow",
       "use_magicgluecompass", "get_compass", "use_compass", "get_dusterbrush", "get_rune2", "use_dusterbrush"},
      kAssembled));
  for (const char* gate : {"gzz_secondfloor_librariandesk", "gzz_secondfloor_lvl2cabinet", "gzz_secondfloor_books"})
    EXPECT_FALSE(Exists(gate)) << gate;
  EXPECT_TRUE(Live("gho_secondfloor_oldbooks"));
  // Both glue uses are in the list, so the replay must end with the glue spent, as play does.
  EXPECT_FALSE(InBar("inv_magicglue"));
  EXPECT_FALSE(InBar("inv_dusterbrush"));
  // The heart stays in the bar because its own use, use_stoneheart, is not among the steps.
  EXPECT_TRUE(InBar("inv_stoneheart"));
  EXPECT_FALSE(Exists("spr_secondfloor_desk_heart_3"));
  EXPECT_FALSE(Exists("spr_secondfloor_books_web"));
}

}  // namespace
}  // namespace level2_test
