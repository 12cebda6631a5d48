// The lair: the panel's four doors opened by the acorns, the finds behind them, the door items
// placed on the tree, the bag's bottle of stage 2, the win back to the glade, resumes within a visit
// and after a level load, the hint, damaged saved records, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/interface/int_taskpanel.h"
#include "game/levels/level4/ho_inlair/ho_inlair.h"
#include "tests/game/level4/ho4b_fixture.h"

namespace level4_test {
namespace {

using game::ho_inlair;

// Plays the lair by dropping acorns and door items and by clicking finds, and follows the progress
// in the record's panel_doors. A door goes from 0, closed, to 1 when its acorn opens it, to 2 when
// its three finds are made, and to 3 when its item hangs on the tree. The helpers must be called
// in that order for each door: Acorn(), FindColumn(), Tree(). Four doors at 3 lead to stage 2,
// where the bottle is the only find.
class LairTest : public Ho4bFixture {
 protected:
  void SetUp() override {
    Ho4bFixture::SetUp();
    StartChapter();
  }
  std::string type() { return rt::Str(State()["currentprogress"], "ext"); }
  rt::Value& Lair() { return Rec("win_inlair", type()); }
  ho_inlair& Scene() { return *rt.modules().Get<ho_inlair>("ho_inlair"); }
  int Countdown() { return Gi().taskpanel_countdown; }
  // Gives the object name of a find. Rows count from 1 and the table from 0, so row 1 reads entry
  // 0.
  static std::string Row(int row) { return ho_inlair::Object(ho_inlair::Tasks()[static_cast<size_t>(row - 1)].task); }
  // Returns the outcome of the drop itself, taken before the wait lets the door slide open. Inside
  // the class this name hides nothing of the scene's own Acorn(), which gives the object's name
  // and is called with its qualifier.
  rt::Outcome Acorn(int n) {
    rt::Outcome out = DragDrop(ho_inlair::Acorn(n), ho_inlair::Silhouette(n));
    rt.Settle(2);
    return out;
  }
  // The finds lie four to a line across the doors, so a column is every fourth row: door 3 owns
  // rows 3, 7 and 11. The door must be open, or the first click fails and the helper returns
  // early.
  void FindColumn(int door) {
    for (int row = door; row <= 12; row += 4) {
      ASSERT_TRUE(Click(Row(row))) << Row(row);
      rt.Settle(2);
    }
  }
  // Needs a column that is found and a second cover that has slid away, otherwise the item cannot
  // be dragged.
  void Tree(int n) {
    DragDrop(ho_inlair::DoorItem(n), ho_inlair::kTreePlace);
    rt.Settle(2);
  }
  // Goes door by door, since a row takes no click until its own door is open. The last cover may
  // still be moving on return, so callers wait once more before they touch the door items.
  void OpenAllAndFind() {
    for (int n = 1; n <= 4; ++n) {
      Acorn(n);
      FindColumn(n);
    }
  }
  // The place the comet of a hint slot points at.
  std::string CometTo(const std::string& slot) {
    const std::string marker = "obj_hint_place_" + slot;
    // An empty string stands for no comet, so a missing marker shows up as a failed comparison and
    // not as a lookup of an absent object.
    return Exists(marker) ? rt::Str(O(marker).Data("place")) : "";
  }
  // The end state shared by a win in one go and a win after a load in stage 2.
  void ExpectInGladeWon() {
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_forestglade");
    EXPECT_EQ(Rec("win_inlair")["done"], 1);
    EXPECT_TRUE(InInventory("inv_magicwatervial"));
    for (const char* gone : {"gho_forestglade_inlair", "spr_forestglade_ho_bottle", "spr_forestglade_ho_bag_1",
                             "spr_forestglade_ho_objects", "spr_forestglade_ho_lantern"})
      EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_EQ(O("spr_forestglade_ho_bag_2").Alpha(), 1);
    EXPECT_EQ(State()["global_task_first"], 20);
    EXPECT_FALSE(Locked());
  }
};

TEST_F(LairTest, AtFirstEveryDoorIsClosedAndNoObjectTakesAClick) {
  Go("ho_inlair");
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[1,2]"));
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,0,0]"));
  EXPECT_EQ(Countdown(), 12);
  for (int row = 1; row <= 12; ++row) EXPECT_FALSE(O(Row(row)).Input()) << Row(row);
  for (int n = 1; n <= 4; ++n) {
    // Silhouette and door item hang on covers, so they move and vanish with them: the silhouette
    // on the first cover, the item on the third.
    EXPECT_EQ(O(ho_inlair::Silhouette(n)).Parent(), ho_inlair::Cover(1, n));
    EXPECT_EQ(O(ho_inlair::DoorItem(n)).Parent(), ho_inlair::Cover(3, n));
    // Asks the scene and not the object's own Input(), because it is the slot around the item that
    // blocks it.
    EXPECT_FALSE(rt.scene().TakesInput(ho_inlair::DoorItem(n))) << "its slot has no input";
  }
  EXPECT_EQ(C().GetPrevRoom(), "rm_forestglade");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_inlair::kGladeEnv));
  EXPECT_EQ((*C().Game_().relations)["ho_inlair"]["exitroom"], "rm_forestglade");
  // One step for each of the four acorns and the four door items, which the hint goes through in
  // turn.
  EXPECT_EQ(Scene().ho_hint_progress_names.size(), 8u);
}

TEST_F(LairTest, AnAcornOnItsSilhouetteOpensItsColumnOnly) {
  Go("ho_inlair");
  // Drops by hand instead of through Acorn(), whose wait would run past the lock and the early
  // record checked next.
  ASSERT_EQ(DragDrop(ho_inlair::Acorn(3), ho_inlair::Silhouette(3)).result, rt::Delivery::Delivered);
  // With the use recorded first, leaving while the door slides cannot lose the acorn without
  // opening the door.
  EXPECT_EQ(Rec("use_lvl4hoacorn3")["done"], 1) << "done before anything moves";
  EXPECT_FALSE(Exists(ho_inlair::Acorn(3)));
  EXPECT_TRUE(Locked());
  rt.Settle(2);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(ho_inlair::Silhouette(3)));
  // The closed cover stands at 86, so it has slid down by 101.
  EXPECT_EQ(O(ho_inlair::Cover(1, 3)).Y(), 187);
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,1,0]"));
  // Rows 3, 7 and 11 must take input and the other nine must not.
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(O(Row(row)).Input(), ho_inlair::DoorOfRow(row) == 3) << Row(row);
}

TEST_F(LairTest, AMissedDropChangesNothingAndPutsTheObjectBack) {
  Go("ho_inlair");
  // Place and parent are noted before the drag, as a returned object must match both exactly.
  const double x = O(ho_inlair::Acorn(1)).X(), y = O(ho_inlair::Acorn(1)).Y();
  const std::string parent = O(ho_inlair::Acorn(1)).Parent();
  // On another door's silhouette, and on the scene elsewhere.
  for (const std::string& target : {ho_inlair::Silhouette(2), std::string(ho_inlair::kTreePlace)}) {
    SCOPED_TRACE(target);
    DragDrop(ho_inlair::Acorn(1), target);
    EXPECT_EQ(Rec("use_lvl4hoacorn1")["done"], 0);
    EXPECT_EQ(O(ho_inlair::Acorn(1)).Parent(), parent);
    EXPECT_EQ(O(ho_inlair::Acorn(1)).X(), x);
    EXPECT_EQ(O(ho_inlair::Acorn(1)).Y(), y);
    EXPECT_TRUE(rt.scene().TakesInput(ho_inlair::Acorn(1)));
    EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_wrong"));
    rt.Settle(1);
  }
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,0,0]"));
  EXPECT_FALSE(Locked());
  // A door item taken out of its slot and dropped beside the tree goes back into the slot.
  Acorn(1);
  FindColumn(1);
  // The item takes input only after the second cover has slid away, which takes longer than the
  // find itself.
  rt.Settle(2);
  ASSERT_TRUE(rt.scene().TakesInput(ho_inlair::DoorItem(1)));
  // Another acorn serves as a target that is not the tree.
  DragDrop(ho_inlair::DoorItem(1), ho_inlair::Acorn(2));
  EXPECT_EQ(O(ho_inlair::DoorItem(1)).Parent(), ho_inlair::Cover(3, 1));
  // Back at its resting place in the slot, not merely attached to it again.
  EXPECT_EQ(O(ho_inlair::DoorItem(1)).X(), 0);
  EXPECT_EQ(Rec("use_lvl4hotree1")["done"], 0);
}

TEST_F(LairTest, TheThirdFindOfAColumnUncoversItsDoorItem) {
  Go("ho_inlair");
  Acorn(3);
  for (const char* t : {"spr_inlair_clock", "spr_inlair_fish"}) {
    ASSERT_TRUE(Click(t));
    rt.Settle(2);
  }
  // Two finds of three leave the door at 1.
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,1,0]"));
  ASSERT_TRUE(Click("spr_inlair_belt"));
  // The count turns to 2 at the click, ahead of the cover's slide. A load in between can therefore
  // show the item uncovered.
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,2,0]"));
  EXPECT_FALSE(rt.scene().TakesInput(ho_inlair::DoorItem(3))) << "not before the second cover slid away";
  rt.Settle(3);
  // The second cover starts at 84 and moves down by 96.
  EXPECT_EQ(O(ho_inlair::Cover(2, 3)).Y(), 180);
  EXPECT_TRUE(rt.scene().TakesInput(ho_inlair::DoorItem(3)));
}

TEST_F(LairTest, TwelveFindsLeaveTheStageAndFourDoorItemsOpenTheBag) {
  Go("ho_inlair");
  OpenAllAndFind();
  rt.Settle(3);
  // Unlike the finds of the herbalist's scene, the twelfth find here does not end the stage; the
  // tree has to be dressed first.
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[1,2]")) << "the scene waits for the door items";
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[2,2,2,2]"));
  EXPECT_FALSE(O("int_dialog_ho").Visible());
  for (int n = 1; n <= 3; ++n) {
    Tree(n);
    EXPECT_EQ(O(ho_inlair::TreePart(n)).Alpha(), 1);
    EXPECT_FALSE(Exists(ho_inlair::DoorItem(n)));
    EXPECT_TRUE(Exists(ho_inlair::kTreePlace));
    EXPECT_EQ(Rec(ho_inlair::TreeElement(n))["done"], 1);
  }
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[1,2]"));
  // The fourth item is dropped by hand, because the wait in Tree() would run past the moments
  // checked below.
  DragDrop(ho_inlair::DoorItem(4), ho_inlair::kTreePlace);
  EXPECT_FALSE(Exists(ho_inlair::kTreePlace));
  EXPECT_EQ(Rec("use_lvl4hotree4")["done"], 0) << "an item's use is done after its fade";
  // Just past the item's fade, while the bag is still opening.
  rt.Advance(0.35);
  EXPECT_EQ(Rec("use_lvl4hotree4")["done"], 1);
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[3,3,3,3]"));
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[2,2]"));
  // The lock stays from the last drop until the bottle can be clicked, so nothing else can be
  // started in between.
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(O(ho_inlair::kBottle).Input());
  rt.Settle(2);
  EXPECT_EQ(O(ho_inlair::kBagCover).Alpha(), 0);
  EXPECT_TRUE(O(ho_inlair::kBottle).Input());
  EXPECT_FALSE(Locked());
  // The panel has gone over from the twelve finds to the one bottle.
  EXPECT_EQ(Countdown(), 1);
  ASSERT_TRUE(Click(ho_inlair::kBottle));
  rt.Settle(3);
  // One past the two stages marks the scene as finished.
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[3,2]"));
  EXPECT_TRUE(O("int_dialog_ho").Visible());
  EXPECT_EQ(State()["playedhops"]["win_inlair"], 1);
  CloseCompletionDialog();
  ExpectInGladeWon();
  EXPECT_FALSE(State()["progress"]["std"].contains("win_inlair"));
}

TEST_F(LairTest, LeavingWithClosedDoorsTakesTheirObjectsOffThePanelAndBringsThemBack) {
  Go("ho_inlair");
  Acorn(1);
  Go("rm_forestglade");
  // Starts at 2 because door 1 is open and its silhouette is gone for good.
  for (int n = 2; n <= 4; ++n) {
    EXPECT_TRUE(O(ho_inlair::Silhouette(n)).Parent().empty()) << n;
    EXPECT_TRUE(O(ho_inlair::DoorItem(n)).Parent().empty()) << n;
  }
  Go("ho_inlair");
  for (int n = 2; n <= 4; ++n) {
    EXPECT_EQ(O(ho_inlair::Silhouette(n)).Parent(), ho_inlair::Cover(1, n));
    EXPECT_EQ(O(ho_inlair::DoorItem(n)).Parent(), ho_inlair::Cover(3, n));
  }
  // Taking the objects off the panel is a matter of display only; the saved doors stay as they
  // were.
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[1,0,0,0]"));
  EXPECT_TRUE(O(Row(1)).Input());
  EXPECT_FALSE(O(Row(2)).Input());
}

TEST_F(LairTest, LeavingMidStepEndsItAndLeavesNothingLocked) {
  Go("ho_inlair");
  // Left while acorn 2's door slides open.
  DragDrop(ho_inlair::Acorn(2), ho_inlair::Silhouette(2));
  // Follows the drop with no wait, so the door's slide is cut off by the room change.
  rt.Call([&] { Cmn().GotoRoom("rm_forestglade"); });
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(ho_inlair::Silhouette(2)));
  Go("ho_inlair");
  // The door counts as open although its slide never finished on screen.
  EXPECT_TRUE(O(Row(2)).Input());
  EXPECT_FALSE(Locked());
  // Left while the fourth door item fades onto the tree: the bag waits for the next entry.
  for (int n = 1; n <= 4; ++n)
    if (n != 2) Acorn(n);
  // Column 2 is cleared here with the others, as its door has been open since the first half of
  // the test.
  for (int n = 1; n <= 4; ++n) FindColumn(n);
  rt.Settle(3);
  for (int n = 1; n <= 3; ++n) Tree(n);
  DragDrop(ho_inlair::DoorItem(4), ho_inlair::kTreePlace);
  rt.Call([&] { Cmn().GotoRoom("rm_forestglade"); });
  rt.Settle(3);
  EXPECT_EQ(Rec("use_lvl4hotree4")["done"], 1);
  // The record reaches stage 2 although the bag never opened on screen. The step that shows the
  // opening is refused during a room change, and the next entry builds its result instead.
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[2,2]"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Traced("[ ho_inlair ] stage_2: a room change is under way; refused"));
  Go("ho_inlair");
  // An entry in stage 2 removes the cover outright, while live play leaves it in place with alpha
  // 0.
  EXPECT_FALSE(Exists(ho_inlair::kBagCover));
  EXPECT_TRUE(O(ho_inlair::kBottle).Input());
  EXPECT_EQ(Countdown(), 1);
}

TEST_F(LairTest, ALoadInStage2ShowsTheBagOpenAndTheTreeDressed) {
  Go("ho_inlair");
  OpenAllAndFind();
  rt.Settle(3);
  for (int n = 1; n <= 4; ++n) Tree(n);
  rt.Settle(2);
  Go("rm_forestglade");
  // Leaving and returning would keep the live objects, so the load is what makes the scene rebuild
  // everything from the record.
  ReloadChapter();
  Go("ho_inlair");
  EXPECT_FALSE(Exists(ho_inlair::kBagCover));
  EXPECT_TRUE(O(ho_inlair::kBottle).Input());
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(Exists(ho_inlair::Acorn(n)));
    EXPECT_FALSE(Exists(ho_inlair::Silhouette(n)));
    EXPECT_FALSE(Exists(ho_inlair::DoorItem(n)));
    EXPECT_EQ(O(ho_inlair::TreePart(n)).Alpha(), 1);
  }
  for (int row = 1; row <= 12; ++row) EXPECT_FALSE(Exists(Row(row))) << Row(row);
  EXPECT_FALSE(Exists(ho_inlair::kTreePlace));
  EXPECT_EQ(Countdown(), 1);
  ASSERT_TRUE(Click(ho_inlair::kBottle));
  rt.Settle(3);
  CloseCompletionDialog();
  ExpectInGladeWon();
}

// One moment in the scene and the hint expected there. The steps are played in the order acorns,
// columns, trees, so a door in columns must also be in acorns, and one in trees must be in
// columns.
struct HintCase {
  const char* name;
  std::vector<int> acorns, columns, trees;
  std::string object, place;
};

// Adds the parameter to LairTest, so every case starts from a fresh chapter.
class LairHintTest : public LairTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(LairHintTest, WithNoObjectToFindTheHintShowsTheNextAcornOrDoorItemAndItsPlace) {
  const HintCase& c = GetParam();
  Go("ho_inlair");
  for (int n : c.acorns) Acorn(n);
  for (int n : c.columns) FindColumn(n);
  rt.Settle(3);
  for (int n : c.trees) Tree(n);
  rt.Settle(2);
  rt.Call([&] { Impl().ButtonHint_Click(true); });
  // The hint shows two comets: the slot with the suffix points at the thing to drag, the plain
  // slot at the place to drop it.
  EXPECT_EQ(CometTo("ho_inlair_double_hint"), c.object);
  EXPECT_EQ(CometTo("ho_inlair"), c.place);
  EXPECT_EQ(Lair()["is_hint"], 1);
}

// Each case leaves no find to click, so the hint has to turn to the drags. In "twocolumns" door
// items 1 and 2 are already free, yet acorn 3 is expected: acorns come before door items. In
// "twoitems" every door is cleared and two items are placed, which leaves item 3.
INSTANTIATE_TEST_SUITE_P(
    Steps, LairHintTest,
    ::testing::Values(
        HintCase{"start", {}, {}, {}, ho_inlair::Acorn(1), ho_inlair::Silhouette(1)},
        HintCase{"twocolumns", {1, 2}, {1, 2}, {}, ho_inlair::Acorn(3), ho_inlair::Silhouette(3)},
        HintCase{"twoitems", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2}, ho_inlair::DoorItem(3), ho_inlair::kTreePlace}),
    [](const ::testing::TestParamInfo<HintCase>& p) { return std::string(p.param.name); });

TEST_F(LairTest, AHintThatShowsNothingIsKept) {
  Go("ho_inlair");
  OpenAllAndFind();
  rt.Settle(3);
  for (int n = 1; n <= 3; ++n) Tree(n);
  DragDrop(ho_inlair::DoorItem(4), ho_inlair::kTreePlace);
  // The bottle fades in: nothing takes a click and every step of the scene is done.
  rt.Advance(0.45);
  // Guards the moment the test depends on: if the bottle already took clicks, the hint would
  // rightly point at it.
  ASSERT_FALSE(O(ho_inlair::kBottle).Input());
  rt.Call([&] { Impl().ButtonHint_Click(true); });
  // Neither the use nor the click of the hint may be recorded, or the player would pay for a hint
  // that showed nothing.
  EXPECT_FALSE(Lair().contains("is_hint"));
  EXPECT_FALSE(Lair().contains("clk_hint"));
  EXPECT_TRUE(Traced("nothing to point at in ho_inlair; the hint is kept"));
  rt.Settle(2);
  // The same press a little later does find the bottle, which shows that the hint was really kept.
  rt.Call([&] { Impl().ButtonHint_Click(true); });
  EXPECT_EQ(Lair()["is_hint"], 1);
}

TEST_F(LairTest, ADamagedSavedRecordStartsTheSceneOver) {
  struct Case {
    const char* field;
    const char* value;
  };
  // The sound record: door 1 open with its skull found.
  const std::vector<Case> kDamaged = {
      {"stage", "[4,2]"},
      {"stage", "[2,2]"},
      {"panel_doors", "[1,0,0]"},
      {"panel_doors", "[1,0,0,7]"},
      {"panel_doors", "[1,1,0,0]"},
      {"panel_doors", "[2,0,0,0]"},
      {"found", R"([{"task":"boot","object":"spr_inlair_boot"}])"},
      {"found", R"([{"task":"skull","object":"spr_inlair_skull"},{"task":"skull","object":"spr_inlair_skull"}])"},
      {"found", R"([{"task":"bottle","object":"spr_inlair_bottle"}])"},
      {"found", "{}"},
  };
  // The doors are checked against the rest of the record as well as for their range. [1,1,0,0]
  // opens door 2 without its acorn's use, and [2,0,0,0] claims a cleared column with a single
  // find. Stage [2,2] comes with doors that are not finished.
  for (const Case& c : kDamaged) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    rt::Value& r = Rec("win_inlair");
    r = rt::Value::object();
    r["start"] = 1;
    r["stage"] = rt::Value::parse("[1,2]");
    r["panel_doors"] = rt::Value::parse("[1,0,0,0]");
    r["found"] = rt::Value::parse(R"([{"task":"skull","object":"spr_inlair_skull"}])");
    r[c.field] = rt::Value::parse(c.value);
    // Door 1 stands open in the record, so its acorn must count as used; otherwise the record
    // would be contradictory before the one field is damaged.
    Rec("use_lvl4hoacorn1") = rt::Value{{"done", 1}, {"start", 1}};
    SkipLines();
    ReloadChapter();
    EXPECT_TRUE(Traced("[ ho_inlair ] saved record of win_inlair is out of range"));
    Go("ho_inlair");
    EXPECT_EQ(Rec("win_inlair")["stage"], rt::Value::parse("[1,2]"));
    EXPECT_EQ(Rec("win_inlair")["panel_doors"], rt::Value::parse("[0,0,0,0]"));
    // Starting over has to undo the uses too. With door 1 closed again and its acorn still counted
    // as used, nothing would be left to open it.
    EXPECT_EQ(Rec("use_lvl4hoacorn1")["done"], 0);
    EXPECT_TRUE(Exists(ho_inlair::Acorn(1))) << "the acorn of the undone use is there to drop";
    EXPECT_TRUE(Exists("spr_inlair_skull"));
    EXPECT_FALSE(O("spr_inlair_skull").Input());
    EXPECT_EQ(Countdown(), 12);
    // Opening the door again shows that the scene can be played on after the reset.
    Acorn(1);
    EXPECT_TRUE(O("spr_inlair_skull").Input());
    Go("rm_forestglade");
  }
}

TEST_F(LairTest, ASoundSavedRecordIsKept) {
  // Makes the record by playing, so the check on load is held against what the scene itself
  // writes.
  Go("ho_inlair");
  Acorn(1);
  ASSERT_TRUE(Click("spr_inlair_skull"));
  rt.Settle(2);
  Go("rm_forestglade");
  ReloadChapter();
  EXPECT_FALSE(Traced("[ ho_inlair ] saved record"));
  Go("ho_inlair");
  EXPECT_EQ(Rec("win_inlair")["panel_doors"], rt::Value::parse("[1,0,0,0]"));
  EXPECT_FALSE(Exists("spr_inlair_skull"));
  EXPECT_TRUE(O("spr_inlair_feather").Input());
  // Twelve finds less the skull.
  EXPECT_EQ(Countdown(), 11);
}

// ------------------------------------------------------------------------------ replay

class LairReplayTest : public Ho4bFixture {
 protected:
  void SetUp() override {
    Ho4bFixture::SetUp();
    InMenu("win_inlair");
  }
  // The replay's own record, apart from the one in "ext".
  rt::Value& Lair() { return Rec("win_inlair", "secret"); }
  static std::string Row(int row) { return ho_inlair::Object(ho_inlair::Tasks()[static_cast<size_t>(row - 1)].task); }
  void PlayThrough() {
    for (int n = 1; n <= 4; ++n) {
      DragDrop(ho_inlair::Acorn(n), ho_inlair::Silhouette(n));
      rt.Settle(2);
      // For door 2 this clicks rows 2, 6 and 10.
      for (int row = n; row <= 12; row += 4) {
        ASSERT_TRUE(Click(Row(row))) << Row(row);
        rt.Settle(2);
      }
    }
    // The second cover of the last column needs this extra time before its item can be dragged.
    rt.Settle(3);
    for (int n = 1; n <= 4; ++n) {
      DragDrop(ho_inlair::DoorItem(n), ho_inlair::kTreePlace);
      rt.Settle(2);
    }
    ASSERT_TRUE(Click(ho_inlair::kBottle));
    rt.Settle(3);
  }
};

TEST_F(LairReplayTest, AReplayGivesNothingAndASecondOneStartsWithClosedDoors) {
  StartReplay("inlair");
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,0,0]"));
  // A replay plays the lair's own background sound, whereas the entry from the glade plays the
  // glade's.
  EXPECT_TRUE(rt.sound().IsPlaying(ho_inlair::kEnv));
  PlayThrough();
  EXPECT_EQ(Lair()["done"], 1);
  EXPECT_FALSE(InInventory("inv_magicwatervial"));
  EXPECT_FALSE(O("grm_inlair_forestglade").Input());
  EXPECT_FALSE(State()["progress"]["ext"].contains("win_inlair"));
  // The entry the chapter's win makes here for hints must not come from a replay either.
  EXPECT_FALSE(State()["nohintho"].contains("win_inlair"));
  ASSERT_TRUE(Click("obj_int_dialog_secretroom_button"));
  rt.Settle(3);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  StartReplay("inlair");
  EXPECT_EQ(Lair()["stage"], rt::Value::parse("[1,2]"));
  EXPECT_EQ(Lair()["panel_doors"], rt::Value::parse("[0,0,0,0]"));
  for (int n = 1; n <= 4; ++n) {
    // The uses have records of their own beside win_inlair, so a restart has to reset them as well
    // or the acorns would stay away.
    EXPECT_EQ(Rec(ho_inlair::AcornElement(n), "secret")["done"], 0);
    EXPECT_EQ(Rec(ho_inlair::TreeElement(n), "secret")["done"], 0);
    EXPECT_TRUE(Exists(ho_inlair::Acorn(n)));
    EXPECT_EQ(O(ho_inlair::Silhouette(n)).Parent(), ho_inlair::Cover(1, n));
    // 86 and 84 are the closed positions of the two covers, which the first replay had slid down.
    EXPECT_EQ(O(ho_inlair::Cover(1, n)).Y(), 86);
    EXPECT_EQ(O(ho_inlair::Cover(2, n)).Y(), 84);
    EXPECT_EQ(O(ho_inlair::TreePart(n)).Alpha(), 0);
  }
  EXPECT_TRUE(Exists(ho_inlair::kTreePlace));
  for (int row = 1; row <= 12; ++row) {
    EXPECT_TRUE(Exists(Row(row))) << Row(row);
    EXPECT_FALSE(O(Row(row)).Input()) << Row(row);
  }
  EXPECT_EQ(O(ho_inlair::kBagCover).Alpha(), 1);
  PlayThrough();
  EXPECT_EQ(Lair()["done"], 1);
}

}  // namespace
}  // namespace level4_test
