// The trunk scene: from the first find to the reward, its returns and reloads, the rucksack, and
// its replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level1/ho_trunk/ho_trunk.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "tests/game/level1/ho_fixture.h"

namespace level1_test {
namespace {

// The order matters: it is the panel's order, and the first seven are findable at the start. The
// other five come in one per find, beginning with the spoon.
const std::vector<std::string> kItems = {"radio", "binoculars", "flashlight", "mug",   "hacksaw", "apple",
                                         "shoe",  "spoon",      "compass",    "flint", "shovel",  "flask"};

class TrunkTest : public HoFixture {
 protected:
  void SetUp() override {
    HoFixture::SetUp();
    StartChapter();
    // The choice hangs on the test's name: one that begins with "FirstOpening" keeps its tutorials
    // unseen, so the scene can show one. Renaming such a test changes its setup.
    if (!std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).starts_with("FirstOpening"))
      TutorialsSeen();
  }
  // Finds the items in panel order, each flight left to end.
  void Find(size_t n) {
    // Asks for the remaining items anew on each turn and takes the first. The settle is needed
    // because a found object stays in the scene, without input, until its flight ends; without it
    // the same item would be picked again. Do not ask for more items than are left, as front()
    // needs a non-empty list.
    for (size_t k = 0; k < n; ++k) {
      ASSERT_TRUE(Click("spr_trunk_" + Left().front())) << Left().front();
      rt.Settle(3);
    }
  }
  // The items not found yet, in panel order.
  std::vector<std::string> Left() {
    // Reads the scene instead of the record: an item counts as left while its object exists.
    // During a flight the item is therefore still listed.
    std::vector<std::string> out;
    for (const std::string& i : kItems)
      if (Exists("spr_trunk_" + i)) out.push_back(i);
    return out;
  }
  // The part of Left() that takes input now. The existence test comes first so that a removed
  // object is not asked for its input state.
  std::vector<std::string> Findable() {
    std::vector<std::string> out;
    for (const std::string& i : kItems)
      if (Exists("spr_trunk_" + i) && O("spr_trunk_" + i).Input()) out.push_back(i);
    return out;
  }
  // A reference to the live record. Some tests write through it to set up a state without playing
  // up to it.
  rt::Value& Trunk() { return Rec("win_trunk"); }
};

TEST_F(TrunkTest, FirstOpeningListsTwelveWithSevenFindable) {
  Go("ho_trunk");
  EXPECT_EQ(Trunk()["start"], 1);
  // The exact empty kinds matter here: finds are kept as an array in order, marks as an object
  // with keys.
  EXPECT_EQ(Trunk()["found"], rt::Value::array());
  EXPECT_EQ(Trunk()["unmark"], rt::Value::object());
  EXPECT_EQ(Findable(),
            (std::vector<std::string>{"radio", "binoculars", "flashlight", "mug", "hacksaw", "apple", "shoe"}));
  EXPECT_EQ(rt.modules().Get<game::interface>("interface")->itempanel.countdown, 12);
  EXPECT_EQ(C().GetPrevRoom(), "rm_square");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_ho_mus"));
  EXPECT_EQ(C().Game_().hint["win_trunk"].zz_gate, "gho_square_trunk");
  EXPECT_EQ(rt::Str(C().Game_().relations->at("ho_trunk")["exitroom"]), "rm_square");
  // Casual mode shows the tutorial of the first opening.
  EXPECT_EQ(Impl().tutorial.current, "tutor_6");
}

// Separates what happens at the press from what waits for the flight. The found object loses its
// input at once, while its removal and the next item's turn come at the end.
TEST_F(TrunkTest, FindsRecordThemselvesDropShadowsAndLetTheNextOneIn) {
  Go("ho_trunk");
  ASSERT_TRUE(Click("spr_trunk_radio"));
  EXPECT_FALSE(O("spr_trunk_radio").Input()) << "a found object takes no second press";
  EXPECT_FALSE(O("spr_trunk_spoon").Input()) << "the spoon waits for the flight";
  rt.Settle(3);
  EXPECT_TRUE(O("spr_trunk_spoon").Input());
  EXPECT_FALSE(Exists("spr_trunk_radio"));

  ASSERT_TRUE(Exists("spr_trunk_flashlight_sh"));
  ASSERT_TRUE(Click("spr_trunk_flashlight"));
  EXPECT_FALSE(Exists("spr_trunk_flashlight_sh"));
  EXPECT_TRUE(Exists("spr_trunk_mug_sh"));
  // The flashlight is listed although its flight has not been left to end, so a find is recorded
  // at the press. The entries stand in the order of finding and pair the panel's item with the
  // scene's object.
  EXPECT_EQ(Trunk()["found"], rt::Value::parse(R"([{"item":"itm_trunk_radio","object":"spr_trunk_radio"},
                                                 {"item":"itm_trunk_flashlight","object":"spr_trunk_flashlight"}])"));
}

TEST_F(TrunkTest, WinWithoutHintGivesTheSawAndClearsTheSquare) {
  Go("ho_trunk");
  // Eleven of twelve, which leaves the flask as the last in panel order. The press on it is made
  // by hand so that the state can be checked before any time passes.
  Find(11);
  EXPECT_EQ(Trunk()["done"], 0);
  ASSERT_TRUE(Click("spr_trunk_flask"));
  EXPECT_EQ(Trunk()["done"], 1) << "done at the last find";
  // The saved room is already the square while the last flight is still to come, so progress saved
  // at this moment would not lead back into the won scene.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_square");
  EXPECT_EQ(State()["nohintho"]["win_trunk"], 1);
  EXPECT_EQ(State()["playedhops"]["win_trunk"], 1);
  EXPECT_EQ(State()["achiev"]["three_ho_without_hint"][0], 1) << "the no-hint achievements count up";
  rt.Settle(3);
  auto* dialog = rt.modules().Get<game::int_dialog_ho>("int_dialog_ho");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(O("spr_trunk_win").Parent(), "obj_int_dialog_ho") << "the dialog shows the saw";
  EXPECT_TRUE(Exists("gho_square_trunk")) << "the reward waits for the dialog to close";

  // Closing the dialog is what hands over the saw and clears the square; the checks above show
  // that the gate is still there until then.
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_metalworkingsaw"));
  EXPECT_FALSE(Exists("gho_square_trunk"));
  EXPECT_FALSE(Exists("spr_square_ho_trunk_stuff"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_square");
  EXPECT_TRUE(O("int_inventory").Input()) << "the inventory takes input again";
}

TEST_F(TrunkTest, AHintInTheSceneLeavesTheNoHintRecordAlone) {
  Go("ho_trunk");
  // Sets the flag by hand in place of using a hint. The win must then skip the no-hint record and
  // its counter but still count the scene as played.
  Trunk()["is_hint"] = 1;
  Find(12);
  EXPECT_FALSE(State()["nohintho"].contains("win_trunk"));
  EXPECT_EQ(State()["achiev"]["three_ho_without_hint"][0], 0);
  EXPECT_EQ(State()["playedhops"]["win_trunk"], 1);
}

TEST_F(TrunkTest, LeavingAndComingBackKeepsTheFinds) {
  Go("ho_trunk");
  Find(5);
  Go("rm_square");
  Trunk()["unmark"]["marker"] = 1;  // InitHo would empty it again
  Go("ho_trunk");
  EXPECT_TRUE(Trunk()["unmark"].contains("marker")) << "no second first opening";
  EXPECT_EQ(Left().size(), 7u);
  // After five finds the five waiting items have all come in. The seven left are the apple, the
  // shoe and those five, so everything left is findable.
  EXPECT_EQ(Findable(), Left());
  EXPECT_EQ(rt.modules().Get<game::interface>("interface")->itempanel.countdown, 7);
}

TEST_F(TrunkTest, AReloadedLevelRemovesWhatWasFoundBeforeThePanelOpens) {
  Go("ho_trunk");
  Find(5);  // radio, binoculars, flashlight, mug, hacksaw
  Go("rm_square");
  ReloadChapter();
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_square");
  EXPECT_TRUE(Exists("spr_trunk_radio")) << "the scene comes back whole until it is entered";
  Go("ho_trunk");
  // Restoring a find removes the object, its panel item and its shadow where it has one. The apple
  // was not found, and its shadow below shows that the removal goes by item.
  for (const char* gone : {"spr_trunk_radio", "itm_trunk_radio", "spr_trunk_hacksaw", "itm_trunk_hacksaw",
                           "spr_trunk_flashlight_sh", "spr_trunk_mug_sh", "spr_trunk_hacksaw_sh"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(Exists("spr_trunk_apple_sh"));
  // Apple and shoe plus the five that came in, the same seven as before the reload: the turns
  // already used up are restored too.
  EXPECT_EQ(Findable().size(), 7u);
}

TEST_F(TrunkTest, TheRucksackOpensOnceUnderTheBlockerAndStaysOpen) {
  Go("ho_trunk");
  ASSERT_TRUE(Click("obj_trunk_zipper_touch"));
  EXPECT_EQ(Rec("clk_openrucksack")["done"], 1) << "done at once";
  EXPECT_TRUE(O(game::interface_impl::kTopLock).Input()) << "input blocked during the animation";
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/ho_trunk/audio/aud_clk_bag"));
  // Long enough for the opening to run out. The blocker must then be off, the note open, the touch
  // zone gone and the animation at rest on frame 60.
  rt.Advance(3);
  EXPECT_FALSE(O(game::interface_impl::kTopLock).Input());
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_trunk_note");
  EXPECT_FALSE(Exists("obj_trunk_zipper_touch"));
  EXPECT_TRUE(O("obj_trunk_photo").Input());
  EXPECT_EQ(O("anm_trunk_zipper_touch").Frame(), 60);

  Go("rm_square");
  EXPECT_EQ(Impl().GetCurrentNote(), "") << "leaving closes the note at once";
  // The scene is not entered after this reload, yet the rucksack is already open, unlike the
  // finds, which wait for the scene's own entry.
  ReloadChapter();
  EXPECT_FALSE(Exists("obj_trunk_zipper_touch")) << "replayed at the first room entry";
  EXPECT_EQ(O("anm_trunk_zipper_touch").Frame(), 60);
  EXPECT_TRUE(O("obj_trunk_photo").Input());
}

TEST_F(TrunkTest, BallAndKettleReactWithoutProgress) {
  Go("ho_trunk");
  // The story's whole progress before the presses, so that a record written under any key would
  // show up in the comparison at the end.
  const rt::Value before = Std();
  for (const char* zone : {"obj_trunk_ball_touch", "obj_trunk_kettle_touch"}) {
    ASSERT_TRUE(Click(zone)) << zone;
    EXPECT_FALSE(O(zone).Input()) << "no second press while it plays";
    rt.Advance(2);
    EXPECT_TRUE(O(zone).Input()) << zone;
  }
  EXPECT_EQ(Std(), before);
}

TEST_F(TrunkTest, AWonSceneEnteredAgainGoesStraightToItsCompletion) {
  Go("ho_trunk");
  // Marks the win without playing it, which gives the state of a scene that was won but whose
  // completion has not been shown.
  Trunk()["done"] = 1;
  Go("rm_square");
  Go("ho_trunk");
  EXPECT_EQ(O("spr_trunk_win").Parent(), "obj_int_dialog_ho");
}

TEST_F(TrunkTest, AnUnknownItemIsIgnored) {
  Go("ho_trunk");
  auto* trunk = rt.modules().Get<game::ho_trunk>("ho_trunk");
  // Called directly, as no object in the scene carries this name. The list of finds must stay
  // empty.
  rt.Call([&] { trunk->ItemFound("teapot"); });
  EXPECT_EQ(Trunk()["found"], rt::Value::array());
}

// Replays from the extras room run in the menu level on the progress type "secret".
class TrunkReplayTest : public HoFixture {
 protected:
  void SetUp() override {
    HoFixture::SetUp();
    InMenu("win_trunk");
  }
  // Goes by the fixed list instead of by what is left. This works because each find lets another
  // item in before its turn comes: the spoon, eighth in the list, is findable after the first
  // find.
  void FindAll() {
    for (const std::string& i : kItems) {
      ASSERT_TRUE(Click("spr_trunk_" + i)) << i;
      rt.Settle(3);
    }
  }
};

TEST_F(TrunkReplayTest, ReplayStartsWholeWithoutTheStoryAndEndsInTheResultWindow) {
  const rt::Value story = Std();
  StartReplay("trunk");
  ASSERT_EQ(game::GetCurrentRoom(rt), "ho_trunk");
  EXPECT_EQ(Rec("win_trunk", "secret")["start"], 1);
  EXPECT_FALSE(O("obj_trunk_zipper_touch").Input()) << "the rucksack stays shut";
  EXPECT_TRUE(O("int_button_hint").Visible());
  EXPECT_TRUE(O("int_button_hint").Input());
  EXPECT_EQ(Impl().tutorial.current, "") << "no tutorial in a replay";

  FindAll();
  EXPECT_EQ(Rec("win_trunk", "secret")["done"], 1);
  EXPECT_FALSE(O("grm_trunk_square").Input()) << "a won replay is left through its result window";
  EXPECT_TRUE(O("int_dialog_secretroom").Visible()) << "the result window opens";
  // The icon's existence is checked first, so a menu level without it passes as well as one where
  // it lies outside the inventory.
  EXPECT_FALSE(Exists("inv_metalworkingsaw") && InInventory("inv_metalworkingsaw"));
  EXPECT_EQ(Std(), story) << "the story's records stay as they were";
  EXPECT_FALSE(State()["nohintho"].contains("win_trunk")) << "no achievement in a replay";
}

TEST_F(TrunkReplayTest, TheExitGateAsksBeforeLeavingTheChallenge) {
  StartReplay("trunk");
  rt.input().Enter("grm_trunk_square");
  EXPECT_TRUE(rt.O("grm_trunk_square_focus").Animating(rt::Prop::Alpha));
  rt.input().Leave("grm_trunk_square");
  // The gate acts on the release and not on the press, so both halves are sent apart and their
  // results compared.
  EXPECT_EQ(rt.input().Press("grm_trunk_square").result, rt::Delivery::NoHandler) << "no press action";
  EXPECT_EQ(rt.input().Release("grm_trunk_square").result, rt::Delivery::Delivered);
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_trunk") << "the gate only asks";
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_NE(stack, nullptr);
  ASSERT_FALSE(stack->Stack().empty());
  EXPECT_EQ(stack->Stack().back(), "wnd_dialog_common");
}

TEST_F(TrunkReplayTest, ASecondReplayInTheSameStayStartsFromTheWholeScene) {
  StartReplay("trunk");
  // The spoon has to come after another find, since it is not findable at the start. The three
  // cover an item with a shadow, one from the first seven and one that came in later.
  for (const char* i : {"radio", "flashlight", "spoon"}) {
    ASSERT_TRUE(Click(std::string("spr_trunk_") + i));
    rt.Settle(3);
  }
  EndReplay();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  EXPECT_EQ(State()["currentprogress"], "std");
  EXPECT_FALSE(O("int_button_hint").Input());
  StartReplay("trunk");
  for (const std::string& i : kItems) EXPECT_TRUE(Exists("spr_trunk_" + i)) << i;
  // What the first run removed must be back: the shadows of two found items and two of their panel
  // entries.
  for (const char* sh : {"spr_trunk_flashlight_sh", "spr_trunk_spoon_sh", "itm_trunk_radio", "itm_trunk_spoon"})
    EXPECT_TRUE(Exists(sh)) << sh;
  EXPECT_EQ(rt.modules().Get<game::interface>("interface")->itempanel.countdown, 12);
  EXPECT_EQ(Rec("win_trunk", "secret")["found"], rt::Value::array());
  // A full run to the win shows that the rebuilt scene also plays, beyond having its objects back.
  FindAll();
  EXPECT_EQ(Rec("win_trunk", "secret")["done"], 1);
}

}  // namespace
}  // namespace level1_test
