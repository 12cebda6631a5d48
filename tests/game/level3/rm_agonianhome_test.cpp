// The town house: Ruby's dialog on the first visit, the window's road into the guards mini-game,
// the award board, the cabinet with its note, the dressing table's road into the disguise, the
// remarks, and the close-ups that may be emptied in any order without shutting anything in.
#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/level3/rm_agonianhome/rm_agonianhome.h"
#include "tests/game/closeup_ends.h"
#include "tests/game/element_order.h"
#include "tests/game/level3/room3_fixture.h"

namespace level3_test {
namespace {

// Plays the town house from chosen saves, mostly with the first visit already marked so that
// Ruby's dialog stays out of the way. Here enters the room, Zoom and Unzoom move between it and
// its close-ups, and Use or Click performs a step whose effect is then read from the step list,
// the item bar, the gates and the input lock. The lock is checked after nearly every step, since
// one left behind would block the whole room. Parameterised cases vary the order of steps, and the
// last tests cover the rebuilt room, the hidden statuette and the order of the element list.
constexpr const char* kRoom = "rm_agonianhome";
constexpr const char* kWindowGate = "gzz_agonianhome_lvl3window";
constexpr const char* kBoardGate = "gzz_agonianhome_awardboard";
constexpr const char* kCabinetGate = "gzz_agonianhome_lvl3cabinet";
constexpr const char* kTableGate = "gzz_agonianhome_dressingtable";
constexpr const char* kDialog = "obj_agonianhome_dialog_ruby2";

std::vector<std::string> Fragments() {
  return {"get_picturefragment1", "get_picturefragment2", "get_picturefragment3", "get_picturefragment4"};
}

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TownHouseTest : public Room3Test {
 protected:
  // Adds the opening step to whatever the test passes in, so the dialog does not start. The dialog
  // test itself writes its save directly for that reason.
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_agonianhome");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  game::rm_agonianhome& House() { return *rt.modules().Get<game::rm_agonianhome>(kRoom); }
  // Calls the room's own handler for the cut instead of going through a press, then lets it
  // finish. The early-order cases reach it through the "cut" marker.
  void CutFlower() {
    rt.Call([&] { House().get_moonflower14(); });
    rt.Settle(5);
  }
};

// ------------------------------------------------------------------------------ the first visit

class TownHouseDialogTest : public TownHouseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TownHouseDialogTest, RubySpeaksOnceAndTheRoomOpensAtHerEnd) {
  // False lets the dialog run to its timer, true skips it. The checks after the branch are shared,
  // because both ways must leave the same room behind.
  const bool skip = GetParam();
  Saved(Begun(), kRoom);
  Enter();
  // Long enough for the dialog to have started and its first phrase to be in the bar, yet well
  // before its end, which is what opens the room on the map.
  rt.Advance(0.6);
  EXPECT_TRUE(Done("opn_agonianhome")) << "marked before the dialog, so it plays once";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_tarn8_5_mus"));
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), kDialog);
  EXPECT_EQ(MapRow(kRoom, 0), 0) << "the room opens on the map at the dialog's end";
  EXPECT_EQ(BarText(), "bbt_dlg_ruby2_phrase_1");
  // Ruby catches the room's clicks while she speaks; no item is used meanwhile.
  EXPECT_FALSE(ClickFor(kWindowGate, 5));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  if (skip) {
    rt.Call([&] { House().skip_dlg_ruby2(); });
    // The skip locks the input while the dialog closes; the shared check further down expects that
    // lock to be released.
    rt.Advance(0.1);
    EXPECT_TRUE(Locked());
    rt.Settle(2);
    // A second skip, or the timer's end, closes nothing twice.
    rt.Call([&] { House().skip_dlg_ruby2(); });
  }
  rt.Settle(15);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(kDialog));
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(Plays("assets/levels/level3/rm_agonianhome/audio/aud_ruby_5_voc"), 0);
  EXPECT_TRUE(Live(kWindowGate));
  EXPECT_TRUE(ClickFor(kWindowGate, 5));
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl3window");

  // A second visit: no dialog, no music, unlocked.
  Enter();
  // The first pass marked the opening step, so this entry takes the quiet path: no dialog object,
  // no music, and the map row stays at 1.
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(kDialog));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_tarn8_5_mus"), 0);
  EXPECT_EQ(MapRow(kRoom, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(TimerOrSkip, TownHouseDialogTest, ::testing::Bool());

TEST_F(TownHouseTest, ASaveMadeWhileRubySpokeNoLongerRefusesTheItems) {
  // Set before the room is entered, to stand for a save made in the middle of the dialog. With
  // opn_agonianhome done the dialog will not run again, so a value left here would go on refusing
  // items; entering has to clear it.
  rt.State()["current_dialog"] = kDialog;
  Here({"get_glasscutter"});
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  // The text asked for here is a message about the cleared dialog, not a sound path.
  EXPECT_TRUE(Played("the saved dialog with Ruby had ended"));
  EXPECT_FALSE(Exists(kDialog));
  Zoom("zz_lvl3window");
  Use("inv_glasscutter", "obj_lvl3window_use_glasscutter");
  EXPECT_TRUE(Done("use_glasscutter"));
}

// ------------------------------------------------------------------------------ uses

TEST_F(TownHouseTest, EachItemOnItsCloseUpsGateOpensItAndUsesNothing) {
  Here();
  struct Row {
    const char* item;
    const char* gate;
    const char* zz;
    const char* element;
  };
  // Eight items share four gates. Each row names the step that a drop on the gate must not
  // perform, since the item belongs to a place inside the close-up.
  const Row rows[] = {{"inv_glasscutter", kWindowGate, "zz_lvl3window", "use_glasscutter"},
                      {"inv_tiedbedsheets", kWindowGate, "zz_lvl3window", "use_tiedbedsheets"},
                      {"inv_lvl3medal", kBoardGate, "zz_awardboard", "use_lvl3medal"},
                      {"inv_cabinetkey", kCabinetGate, "zz_lvl3cabinet", "use_cabinetkey"},
                      {"inv_picturefragment", kCabinetGate, "zz_lvl3cabinet", "use_picturefragment"},
                      {"inv_supervisorsphoto", kTableGate, "zz_dressingtable", "use_supervisorsphoto"},
                      {"inv_beautybag", kTableGate, "zz_dressingtable", "use_beautybag"},
                      {"inv_supervisorsbadge", kTableGate, "zz_dressingtable", "use_supervisorsbadge"}};
  for (const Row& r : rows) {
    Give(r.item);
    rt.Settle(2);
    Use(r.item, r.gate);
    EXPECT_EQ(C().GetCurrentSubRoom(), r.zz) << r.item;
    EXPECT_FALSE(Done(r.element)) << r.item;
    EXPECT_TRUE(InBar(r.item)) << r.item;
    // Back to the room, so that the next row's gate can take its drop.
    Unzoom();
  }
}

TEST_F(TownHouseTest, TheSheetsWaitForTheCutGlassAndThePictureForAllFourFragments) {
  // Fragment 3 is missing and the glass is not cut, so both uses lack their condition. A refusal
  // has to keep the sheets in the bar, leave the close-up open and hold no lock.
  Here({"get_picturefragment1", "get_picturefragment2", "get_picturefragment4"});
  Give("inv_tiedbedsheets");
  Zoom("zz_lvl3window");
  Use("inv_tiedbedsheets", "obj_lvl3window_use_tiedbedsheets");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_tiedbedsheets"));
  EXPECT_TRUE(InBar("inv_tiedbedsheets"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl3window");
  Unzoom();
  rt.Settle(2);
  Give("inv_picturefragment");
  Zoom("zz_lvl3cabinet");
  Use("inv_picturefragment", "obj_lvl3cabinet_use_picturefragment44");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_picturefragment"));
  EXPECT_FALSE(Locked());
}

TEST_F(TownHouseTest, TheWindowTakesWhatLiesInItAndLeadsPastTheGuards) {
  // The wedge and the stone are left out of the save and are not picked up by hand below. Each
  // flies to the bar during the step that would otherwise leave it behind.
  Here({"get_glasscutter", "get_tiedbedsheets"});
  Zoom("zz_lvl3window");
  EXPECT_FALSE(Click("spr_lvl3window_lvl3stone")) << "behind the glass";
  Use("inv_glasscutter", "obj_lvl3window_use_glasscutter");
  EXPECT_TRUE(Done("use_glasscutter"));
  EXPECT_TRUE(Done("get_wedge")) << "the wedge flew to the bar first";
  EXPECT_TRUE(InBar("inv_wedge"));
  EXPECT_FALSE(InBar("inv_glasscutter"));
  EXPECT_FALSE(Exists("spr_agonianhome_window_wedge"));
  EXPECT_EQ(O("spr_agonianhome_window_hole").Alpha(), 1);
  // Cutting the glass makes the stone clickable. The test leaves it there on purpose, to see the
  // sheets collect it.
  EXPECT_TRUE(O("spr_lvl3window_lvl3stone").Input());
  EXPECT_FALSE(Locked());

  Use("inv_tiedbedsheets", "obj_lvl3window_use_tiedbedsheets");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_tiedbedsheets"));
  // The window's gate goes with the sheets, so a stone still lying there could not be reached
  // afterwards. It must be in the bar by the time the room changes to the guards.
  EXPECT_TRUE(Done("get_lvl3stone")) << "the stone flew to the bar first";
  EXPECT_TRUE(InBar("inv_lvl3stone"));
  EXPECT_EQ(C().GetCurrentRoom(), "mg_throughguards");
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kWindowGate));
  EXPECT_TRUE(Exists("gmg_agonianhome_throughguards"));
  EXPECT_TRUE(O("gmg_agonianhome_throughguards").Input());
}

// The third dressing-table item, whichever it is, opens the way into the disguise.
class TownHouseTableTest : public TownHouseTest, public ::testing::WithParamInterface<int> {};

TEST_P(TownHouseTableTest, TheThirdItemOnTheTableLeadsIntoTheDisguise) {
  const std::vector<std::string> uses = {"use_supervisorsphoto", "use_beautybag", "use_supervisorsbadge"};
  const std::vector<std::string> places = {"obj_dressingtable_use_supervisorsphoto", "obj_dressingtable_use_beautybag",
                                           "obj_dressingtable_use_supervisorsbadge"};
  // The parameter is the index of the item played by hand; the other two go into the save. With 1,
  // the photo and the badge are done and the beauty bag is dropped.
  const int last = GetParam();
  std::vector<std::string> done;
  for (int k = 0; k < 3; ++k)
    if (k != last) done.push_back(uses[static_cast<size_t>(k)]);
  Here(done);
  EXPECT_TRUE(Live(kTableGate));
  EXPECT_FALSE(Live("gmg_agonianhome_disguise"));
  // Cuts the four characters of "use_" and puts "inv_" in front: use_beautybag becomes
  // inv_beautybag.
  const std::string item = "inv_" + uses[static_cast<size_t>(last)].substr(4);
  Give(item);
  Zoom("zz_dressingtable");
  Use(item, places[static_cast<size_t>(last)]);
  rt.Settle(3);
  EXPECT_TRUE(Done(uses[static_cast<size_t>(last)]));
  EXPECT_EQ(rt::Str(Std()["common"]["currentroom"]), "mg_disguise");
  EXPECT_FALSE(Exists(kTableGate));
  EXPECT_EQ(O("gmg_agonianhome_disguise").Alpha(), 1);
  EXPECT_TRUE(O("gmg_agonianhome_disguise").Input());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

INSTANTIATE_TEST_SUITE_P(Last, TownHouseTableTest, ::testing::Values(0, 1, 2));

TEST_F(TownHouseTest, TheNoteIsShownClosedAndThenFreesTheHorse) {
  // The cabinet key is not used in this save, so the note and the horse depend on the picture
  // alone.
  Here(With(Fragments(), {"use_picturefragment"}));
  Zoom("zz_lvl3cabinet");
  EXPECT_FALSE(Click("spr_lvl3cabinet_mechanichorse")) << "the horse waits for the note";
  EXPECT_TRUE(Click("obj_lvl3cabinet_note_small_1"));
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_lvl3cabinet_note");
  // While the note is open the hint has to point at the note itself, because clicking it is what
  // finishes the step.
  EXPECT_EQ(G().hint.at("clk_lvl3cabinetnote").use_place, "spr_lvl3cabinet_note");
  rt.Settle(2);
  // This click closes the note and marks the step. It also swaps the first small note for the
  // second, which can be read again.
  EXPECT_TRUE(Click("spr_lvl3cabinet_note"));
  rt.Settle(3);
  EXPECT_TRUE(Done("clk_lvl3cabinetnote"));
  EXPECT_FALSE(Exists("obj_lvl3cabinet_note_small_1"));
  EXPECT_EQ(O("obj_lvl3cabinet_note_small_2").Alpha(), 1);
  EXPECT_FALSE(Locked());
  // Read again after the step: it only hides.
  EXPECT_TRUE(Click("obj_lvl3cabinet_note_small_2"));
  rt.Settle(2);
  EXPECT_TRUE(Click("spr_lvl3cabinet_note"));
  rt.Settle(2);
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_TRUE(Click("spr_lvl3cabinet_mechanichorse"));
  EXPECT_TRUE(InBar("inv_mechanichorse"));
  EXPECT_EQ(MapRow(kRoom, 2), 1);
}

// Left with its close-up, the note is read all the same: the step is done at once, the small note
// is the second one and the horse is free.
TEST_F(TownHouseTest, TheNoteLeftWithItsCloseUpIsReadAllTheSame) {
  Here(With(Fragments(), {"use_picturefragment"}));
  Zoom("zz_lvl3cabinet");
  EXPECT_TRUE(Click("obj_lvl3cabinet_note_small_1"));
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_lvl3cabinet_note");
  // Leaves without clicking the note. The checks straight after it allow no time to pass, so the
  // step has to be finished within the leaving itself.
  Unzoom();
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_TRUE(Done("clk_lvl3cabinetnote"));
  EXPECT_FALSE(Locked());
  Zoom("zz_lvl3cabinet");
  EXPECT_FALSE(Exists("obj_lvl3cabinet_note_small_1"));
  EXPECT_EQ(O("obj_lvl3cabinet_note_small_2").Alpha(), 1);
  EXPECT_TRUE(Click("spr_lvl3cabinet_mechanichorse"));
  EXPECT_TRUE(InBar("inv_mechanichorse"));
}

// ------------------------------------------------------------------------------ remarks

TEST_F(TownHouseTest, EachRemarkHoldsTheInputOnlyWhileItPlays) {
  Here();
  // An empty string switches a part of the row off: no close-up for the cat, which sits in the
  // room, and no text check for the rows whose animation is deleted.
  struct Row {
    const char* zz;
    const char* place;
    const char* text;
    const char* gone;  // its animation deleted first: nothing to wait for
  };
  const Row rows[] = {
      {"zz_awardboard", "obj_awardboard_use_lvl3medal", "bbt_obj_awardboard_use_lvl3medal", ""},
      {"zz_lvl3cabinet", "obj_lvl3cabinet_use_cabinetkey", "bbt_obj_lvl3cabinet_use_cabinetkey", ""},
      {"zz_dressingtable", "obj_dressingtable_use_beautybag", "bbt_obj_dressingtable_use_beautybag", ""},
      {"zz_dressingtable", "obj_dressingtable_use_supervisorsbadge", "bbt_obj_dressingtable_use_supervisorsbadge", ""},
      {"zz_awardboard", "obj_awardboard_use_moonsickle", "bbt_obj_awardboard_use_moonsickle", ""},
      {"", "obj_agonianhome_cat", "bbt_agonianhome_cat", ""},
      {"zz_dressingtable", "obj_dressingtable_use_supervisorsbadge", "", "anm_dressingtable_stuff_touch"},
      {"zz_awardboard", "obj_awardboard_use_moonsickle", "", "anm_awardboard_flower_touch"}};
  for (const Row& r : rows) {
    if (*r.zz) Zoom(r.zz);
    // The animation has to be gone before the press. A remark that waited for its end would then
    // keep the input locked for good, which the check after the settle would catch.
    if (*r.gone) rt.scene().Delete(r.gone);
    rt.input().Press(r.place);
    rt.input().Release(r.place);
    rt.Advance(0.1);
    // The lock is read 0.1 seconds after the press and the text at 0.7. Rows without an animation
    // skip both and are judged by the free input alone.
    if (*r.text) {
      EXPECT_TRUE(Locked()) << r.place;
      rt.Advance(0.6);
      EXPECT_EQ(BarText(), r.text) << r.place;
    }
    rt.Settle(6);
    EXPECT_FALSE(Locked()) << r.place << (*r.gone ? " without its animation" : "");
    if (*r.zz) Unzoom();
  }
  // The medals are back at 114, their place before the medal is used; the reload test finds them
  // at 19 once it has been.
  EXPECT_EQ(O("obj_awardboard_medals").Y(), 114);
  EXPECT_EQ(O("vid_agonianhome_cat_touch").Alpha(), 0);
}

// ------------------------------------------------------------------------------ emptied close-ups

// A step that may come first in its close-up, played as early as the scene allows: the close-up
// stays open with its gate, and what it still holds can be played to its end, with which the
// gate goes.
struct Act {
  const char* object;  // clicked; "cut" is the sickle's cut of the moon flower
  const char* item;    // dropped on the object; "" for a click
  const char* element;
};

// One play-through: done is the save, first is the step taken early, and rest is what the close-up
// still holds, in an order its conditions allow. The gate must survive first and be gone after the
// last entry of rest.
struct EarlyCase {
  const char* name;
  const char* zz;
  const char* gate;
  std::vector<std::string> done;
  Act first;
  std::vector<Act> rest;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const EarlyCase& c, std::ostream* os) { *os << c.name; }

class TownHouseEarlyTest : public TownHouseTest, public ::testing::WithParamInterface<EarlyCase> {
 protected:
  // Picks one of three ways: the marker "cut" runs the handler, a named item is dropped on the
  // object, and an empty item means a click. The marker has to be tested first, because its item
  // is empty too and it would be clicked as a scene object.
  void Play(const Act& a) {
    if (std::string(a.object) == "cut") {
      CutFlower();
    } else if (*a.item) {
      // A save may already have put the item in the bar, as with the picture fragments, so it is
      // given only when absent.
      if (!InBar(a.item)) Give(a.item);
      rt.Settle(2);
      Use(a.item, a.object);
    } else {
      EXPECT_TRUE(Click(a.object)) << a.object;
    }
    rt.Settle(3);
    EXPECT_TRUE(Done(a.element)) << a.element;
    EXPECT_FALSE(Locked()) << a.element;
  }
};

TEST_P(TownHouseEarlyTest, TheFirstStepShutsNothingIn) {
  const EarlyCase& c = GetParam();
  Here(c.done);
  Zoom(c.zz);
  Play(c.first);
  // The main check: a gate that went after the first step would shut in the steps listed in rest.
  EXPECT_TRUE(Live(c.gate)) << c.gate << " after " << c.first.element;
  for (const Act& a : c.rest) {
    // A step may close the close-up by itself. That is accepted as long as the gate still works,
    // so the test goes back in before playing on.
    if (C().GetCurrentSubRoom() != c.zz) {
      ASSERT_TRUE(Live(c.gate)) << c.gate << " before " << a.element;
      Zoom(c.zz);
    }
    Play(a);
  }
  // With the last step played, the room must have left the close-up on its own; nothing here calls
  // Unzoom.
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Live(c.gate)) << c.gate << " goes with the last";
}

const Act kMedal{"obj_awardboard_use_lvl3medal", "inv_lvl3medal", "use_lvl3medal"};
const Act kKnife{"spr_awardboard_paperknife", "", "get_paperknife"};
const Act kMask{"spr_awardboard_mask", "", "get_mask"};
// The object is a marker for Play, not the name of something in the scene. The step also needs
// use_moonsickle1, which the three board cases carry in their saves.
const Act kCut{"cut", "", "get_moonflower1"};
const Act kKey{"obj_lvl3cabinet_use_cabinetkey", "inv_cabinetkey", "use_cabinetkey"};
const Act kSheets{"spr_lvl3cabinet_bedsheets", "", "get_bedsheets"};
const Act kPicture{"obj_lvl3cabinet_use_picturefragment44", "inv_picturefragment", "use_picturefragment"};
const Act kHorse{"spr_lvl3cabinet_mechanichorse", "", "get_mechanichorse"};

// The medal stands before the knife, and the key before the sheets, because the first uncovers the
// second. In sheets_first, the click that opens the small note finishes no step of its own, so it
// names opn_agonianhome, which Here has already marked, and Play's check on the element still
// holds. The horse then comes after the note is closed. In horse_first the picture and note are in
// the save, leaving the key and the sheets to play.
INSTANTIATE_TEST_SUITE_P(
    Orders, TownHouseEarlyTest,
    ::testing::Values(
        EarlyCase{"flower_first", "zz_awardboard", kBoardGate, {"use_moonsickle1"}, kCut, {kMedal, kKnife, kMask}},
        EarlyCase{"mask_first", "zz_awardboard", kBoardGate, {"use_moonsickle1"}, kMask, {kMedal, kKnife, kCut}},
        EarlyCase{"medal_first", "zz_awardboard", kBoardGate, {"use_moonsickle1"}, kMedal, {kKnife, kCut, kMask}},
        EarlyCase{"horse_first",
                  "zz_lvl3cabinet",
                  kCabinetGate,
                  With(Fragments(), {"use_picturefragment", "clk_lvl3cabinetnote"}),
                  kHorse,
                  {kKey, kSheets}},
        EarlyCase{"sheets_first",
                  "zz_lvl3cabinet",
                  kCabinetGate,
                  Fragments(),
                  kKey,
                  {kSheets,
                   kPicture,
                   {"obj_lvl3cabinet_note_small_1", "", "opn_agonianhome"},
                   {"spr_lvl3cabinet_note", "", "clk_lvl3cabinetnote"},
                   kHorse}}),
    [](const ::testing::TestParamInfo<EarlyCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------------------ the replay

TEST_F(TownHouseTest, AReloadRebuildsEveryEndStateWithoutPlayingIt) {
  // Holds the steps of the room's four close-ups but neither mini-game's win, so both roads out
  // must still be live after the reload.
  Here(With(Fragments(),
            {"get_glasscutter", "get_tiedbedsheets", "use_glasscutter", "use_tiedbedsheets", "get_wedge",
             "get_lvl3stone", "get_mask", "use_lvl3medal", "get_paperknife", "use_moonsickle1", "get_moonflower1",
             "use_cabinetkey", "get_bedsheets", "use_picturefragment", "clk_lvl3cabinetnote", "get_mechanichorse",
             "use_supervisorsphoto", "use_beautybag", "use_supervisorsbadge"}));
  // The two groups end differently: the window's and the table's gates are removed, while the
  // board and the cabinet are asked only not to be live.
  for (const char* gate : {kWindowGate, kTableGate}) EXPECT_FALSE(Exists(gate)) << gate;
  for (const char* gate : {kBoardGate, kCabinetGate}) EXPECT_FALSE(Live(gate)) << gate;
  EXPECT_TRUE(Live("gmg_agonianhome_throughguards"));
  EXPECT_TRUE(Live("gmg_agonianhome_disguise"));
  EXPECT_FALSE(Exists(kDialog));
  EXPECT_EQ(MapRow(kRoom, 2), 0);
  EXPECT_EQ(MapRow(kRoom, 1), 1);
  // These were taken and not used up in this save, so the rebuilt bar must hold them. The flower
  // comes from get_moonflower1, whose item has no number. The next loop covers the opposite case,
  // items whose use is done.
  for (const char* item : {"inv_wedge", "inv_lvl3stone", "inv_mechanichorse", "inv_moonflower"})
    EXPECT_TRUE(InBar(item)) << item;
  for (const char* item : {"inv_glasscutter", "inv_tiedbedsheets", "inv_picturefragment", "inv_lvl3medal"})
    EXPECT_FALSE(InBar(item)) << item;
  EXPECT_EQ(O("spr_agonianhome_window_sheets").Alpha(), 1);
  EXPECT_EQ(O("spr_agonianhome_board_cover").X(), 849);
  EXPECT_FALSE(Exists("spr_agonianhome_picture_1"));
  EXPECT_EQ(O("obj_awardboard_medals").Y(), 19);
  EXPECT_EQ(O("spr_lvl3cabinet_picture").X(), -76);
  EXPECT_FALSE(Locked());
  // Replaying the cutter's step would sound this effect, so a count of zero shows that the end
  // state was set directly.
  EXPECT_EQ(Plays("assets/levels/level3/rm_agonianhome/audio/aud_glasscutter"), 0);
}

TEST_F(TownHouseTest, TheStatuetteMorphsOnlyWhileItIsToBeFound) {
  Here();
  // Keeps the highest alpha over 24 samples half a second apart, 12 seconds in all. A single
  // sample could fall where the second look is hidden.
  double most = 0;
  for (int k = 0; k < 24; ++k) {
    rt.Advance(0.5);
    most = std::max(most, O("spr_col_7_2").Alpha());
  }
  EXPECT_EQ(most, 1) << "the second look shows within a cycle";
  // Records statuette 7 as found and enters again; the object must then be left out of the room
  // altogether.
  rt.State()["collectable"] = rt::Value::array({{{"num", 7}, {"first_appearance", true}}});
  Enter();
  rt.Settle(5);
  EXPECT_FALSE(Exists("obj_col_7"));
}

// ------------------------------------------------------------------------------ the element list

TEST(TownHouseOrderTest, TheRoomsStepsStandInTheirStoryOrder) {
  // Reads the list of names without starting the game, so it needs no fixture.
  const auto& names = game::level3::ProgressNames();
  auto pos = [&](const char* e) { return chapter_test::PosIn(names, e); };
  // The pairs give relative order, so unrelated steps may stand between them. Chains follow from
  // them: the picture comes before the note, the note before the horse is taken, and that before
  // the horse is used. The three dressing-table uses are tied to win_disguise but not to one
  // another, as they may be played in any order.
  const std::vector<std::pair<const char*, const char*>> kOrder = {{"win_lvl3door", "opn_agonianhome"},
                                                                   {"get_glasscutter", "use_glasscutter"},
                                                                   {"use_glasscutter", "get_lvl3stone"},
                                                                   {"get_tiedbedsheets", "use_tiedbedsheets"},
                                                                   {"use_tiedbedsheets", "win_throughguards"},
                                                                   {"use_lvl3medal", "get_paperknife"},
                                                                   {"use_moonsickle1", "get_moonflower1"},
                                                                   {"get_cabinetkey", "use_cabinetkey"},
                                                                   {"use_cabinetkey", "get_bedsheets"},
                                                                   {"get_picturefragment3", "use_picturefragment"},
                                                                   {"use_picturefragment", "clk_lvl3cabinetnote"},
                                                                   {"clk_lvl3cabinetnote", "get_mechanichorse"},
                                                                   {"get_mechanichorse", "use_mechanichorse"},
                                                                   {"get_supervisorsphoto", "use_supervisorsphoto"},
                                                                   {"get_beautybag", "use_beautybag"},
                                                                   {"get_supervisorsbadge", "use_supervisorsbadge"},
                                                                   {"use_supervisorsphoto", "win_disguise"},
                                                                   {"use_beautybag", "win_disguise"},
                                                                   {"use_supervisorsbadge", "win_disguise"}};
  for (const auto& [a, b] : kOrder) EXPECT_LT(pos(a), pos(b)) << a << " before " << b;
}

}  // namespace
}  // namespace level3_test
