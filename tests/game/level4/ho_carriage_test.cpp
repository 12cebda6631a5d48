// The carriage scene on the bonus chapter's progress: the item panel's seven findable items and
// the one each find lets in, shadows, the win and its reward before the village, resumes within a
// level load and after one, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level4/ho_carriage/ho_carriage.h"
#include "tests/game/level4/ho4a_fixture.h"

namespace level4_test {
namespace {

using game::ho_carriage;
using Names = std::vector<std::string>;

// Plays the carriage scene through simulated input and checks the saved record, the scene objects
// and the item panel after each step. CarriageTest enters from the running chapter, while
// CarriageReplayTest reuses its helpers but enters from the menu. Both rest on kItems, which holds
// the items in panel order: the first seven entries are findable at the start and the other six
// come in one by one. The helpers read the record of whichever progress is current, so the same
// calls serve chapter and replay. Time moves only when a test settles or advances it, which lets a
// test look in the middle of a flight.
const Names kItems = {"comb",     "lamp",  "axe",        "gloves", "crown", "brush", "feather",
                      "pincenez", "armor", "binoculars", "sword",  "fan",   "dagger"};

class CarriageTest : public Ho4Fixture {
 protected:
  void SetUp() override {
    Ho4Fixture::SetUp();
    StartChapter();
  }
  // Follows the current progress, falling back to "ext": in a replay, where currentprogress is
  // "secret", the same call reads the replay's record and leaves the chapter's alone.
  rt::Value& Carriage() { return Rec("win_carriage", rt::Str(State()["currentprogress"], "ext")); }
  // Settles after the click so that the flight ends, the found object is deleted and the next item
  // has come in before the caller goes on. A failed click ends this helper but not the test that
  // called it.
  void Find(const std::string& item) {
    ASSERT_TRUE(Click(ho_carriage::SceneObject(item))) << item;
    rt.Settle(3);
  }
  // One pass in list order is enough: item 8 is let in by the first find, item 9 by the second, so
  // each item is findable by the time the loop reaches it. Items already found no longer exist and
  // are skipped, which lets a test call this halfway through.
  void FindAll() {
    for (const std::string& i : kItems)
      if (Exists(ho_carriage::SceneObject(i))) Find(i);
  }
  // Returns names in the order of kItems, not in the order the items came onto the panel, so
  // expected lists must be written in that order too.
  Names Findable() {
    Names out;
    for (const std::string& i : kItems)
      if (Exists(ho_carriage::SceneObject(i)) && O(ho_carriage::SceneObject(i)).Input()) out.push_back(i);
    return out;
  }
  int Countdown() { return rt.modules().Get<game::interface>("interface")->itempanel.countdown; }
};

TEST_F(CarriageTest, FirstOpeningListsThirteenWithTheFirstSevenFindable) {
  Go("ho_carriage");
  EXPECT_EQ(Carriage()["start"], 1);
  EXPECT_EQ(Carriage()["found"], rt::Value::array());
  EXPECT_EQ(Findable(), (Names{"comb", "lamp", "axe", "gloves", "crown", "brush", "feather"}));
  EXPECT_EQ(Countdown(), 13);
  EXPECT_EQ(C().GetPrevRoom(), "rm_nearvillage");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_carriage::kEnv));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_ho_mus"));
  EXPECT_EQ(C().Game_().hint["win_carriage"].room, "rm_nearvillage");
  EXPECT_EQ(C().Game_().hint["win_carriage"].zz_gate, "gho_nearvillage_carriage");
  EXPECT_EQ(rt::Str(C().Game_().relations->at("ho_carriage")["exitroom"]), "rm_nearvillage");
  // The flags line up with kItems: the ones at positions 1, 3, 7, 8 and 9 are comb, axe, feather,
  // pincenez and armor, the items that have a shadow to delete.
  EXPECT_EQ(rt.modules().Get<ho_carriage>("ho_carriage")->tasks_sh,
            (std::vector<int>{1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(CarriageTest, EachOfTheFirstSixFindsLetsTheNextItemInWhicheverItemWasFound) {
  Go("ho_carriage");
  // Found out of order: each find still lets in the first item not yet on the panel.
  const std::vector<std::pair<std::string, std::string>> steps = {{"feather", "pincenez"},    {"lamp", "armor"},
                                                                  {"pincenez", "binoculars"}, {"comb", "sword"},
                                                                  {"armor", "fan"},           {"brush", "dagger"}};
  // The next item must be closed before the find and open after it. Pincenez and armor are let in
  // by earlier steps and then found themselves, so late items count as finds like the first seven.
  for (const auto& [found, next] : steps) {
    SCOPED_TRACE(found);
    EXPECT_FALSE(O(ho_carriage::SceneObject(next)).Input()) << "waits for the flight";
    Find(found);
    EXPECT_TRUE(O(ho_carriage::SceneObject(next)).Input());
  }
  // Six finds of thirteen leave seven items, all on the panel now. With nothing left to let in,
  // the seventh find shrinks the findable set to six, the same number as the countdown.
  EXPECT_EQ(Findable(), (Names{"axe", "gloves", "crown", "binoculars", "sword", "fan", "dagger"}));
  Find("axe");
  EXPECT_EQ(Findable().size(), 6u) << "the seventh find lets in nothing more";
  EXPECT_EQ(Countdown(), 6);
}

TEST_F(CarriageTest, AFindDeletesItsShadowFirstAndAnItemNotOnThePanelIsNotFound) {
  Go("ho_carriage");
  auto* scene = rt.modules().Get<ho_carriage>("ho_carriage");
  // Neither a press on an item still off the panel, nor an unknown item, nor a second press.
  EXPECT_NE(rt.input().Press(ho_carriage::SceneObject("dagger")).result, rt::Delivery::Delivered);
  // Calling ItemFound directly goes round the input check that stopped the press, so the scene
  // itself has to refuse an item that is off the panel or has no row.
  rt.Call([&] {
    scene->ItemFound("dagger");
    scene->ItemFound("teapot");
  });
  EXPECT_EQ(Carriage()["found"], rt::Value::array());
  ASSERT_TRUE(Click(ho_carriage::SceneObject("comb")));
  EXPECT_FALSE(Exists(ho_carriage::Shadow("comb"))) << "gone before the flight";
  EXPECT_TRUE(Exists(ho_carriage::SceneObject("comb")));
  // The comb is still flying here, so its object exists and the call could count it again; the
  // record must hold a single entry.
  rt.Call([&] { scene->ItemFound("comb"); });
  EXPECT_EQ(Carriage()["found"], rt::Value::parse(R"([{"item":"itm_carriage_comb","object":"spr_carriage_comb"}])"));
  rt.Settle(3);
  EXPECT_FALSE(Exists(ho_carriage::SceneObject("comb")));
  EXPECT_FALSE(Exists(ho_carriage::PanelPicture("comb")));
  // The lamp has no shadow of its own, so finding it must not take away another item's.
  Find("lamp");
  for (const char* sh : {"axe", "feather", "pincenez", "armor"}) EXPECT_TRUE(Exists(ho_carriage::Shadow(sh))) << sh;
}

TEST_F(CarriageTest, TheLastFindWinsAndClosingTheDialogGivesTheAxeBeforeTheVillage) {
  Go("ho_carriage");
  // Stops one short of the end, after twelve finds, so that the dagger can be clicked without
  // settling and the record read while its flight is still under way.
  for (size_t k = 0; k + 1 < kItems.size(); ++k) Find(kItems[k]);
  EXPECT_NE(Carriage()["done"], 1);
  ASSERT_TRUE(Click(ho_carriage::SceneObject("dagger")));
  EXPECT_EQ(Carriage()["done"], 1) << "done at the last find, before its flight ends";
  EXPECT_EQ(Rec("common")["currentroom"], "rm_nearvillage");
  EXPECT_EQ(State()["nohintho"]["win_carriage"], 1);
  EXPECT_EQ(State()["playedhops"]["win_carriage"], 1);
  EXPECT_FALSE(State()["progress"]["std"].contains("win_carriage")) << "the main story's records stay";
  rt.Settle(3);
  EXPECT_EQ(O(ho_carriage::kWinPicture).Parent(), "obj_int_dialog_ho");
  EXPECT_TRUE(Exists(ho_carriage::kRoomGate)) << "the reward waits for the dialog";
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_guardaxe"));
  EXPECT_FALSE(Exists(ho_carriage::kRoomGate));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearvillage");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("int_inventory").Input());
  // A level load after the win gives the axe again at once and keeps the gate away.
  ReloadChapter();
  EXPECT_TRUE(InInventory("inv_guardaxe"));
  EXPECT_FALSE(Exists(ho_carriage::kRoomGate));
}

TEST_F(CarriageTest, AHintInTheSceneLeavesTheNoHintRecordAlone) {
  Go("ho_carriage");
  // Marks the record as a hint would. The win then still counts as played, but the record for
  // winning without a hint is not written.
  Carriage()["is_hint"] = 1;
  FindAll();
  EXPECT_FALSE(State()["nohintho"].contains("win_carriage"));
  EXPECT_EQ(State()["playedhops"]["win_carriage"], 1);
}

TEST_F(CarriageTest, ComingBackListsOnlyTheItemsLeftWithTheFirstSevenFindable) {
  Go("ho_carriage");
  Find("lamp");
  Find("brush");
  Go("rm_nearvillage");
  Go("ho_carriage");
  // Two finds leave eleven items, and the panel takes the first seven of those in list order:
  // pincenez and armor move up, while binoculars, now eighth, still waits.
  EXPECT_EQ(Findable(), (Names{"comb", "axe", "gloves", "crown", "feather", "pincenez", "armor"}));
  EXPECT_EQ(Countdown(), 11);
  EXPECT_FALSE(O(ho_carriage::SceneObject("binoculars")).Input());
}

TEST_F(CarriageTest, AfterALevelLoadTheFoundItemsAreGoneOnEntry) {
  Go("ho_carriage");
  Find("comb");
  Find("lamp");
  Find("feather");
  Go("rm_nearvillage");
  ReloadChapter();
  EXPECT_TRUE(Exists(ho_carriage::SceneObject("comb"))) << "whole until the scene is entered";
  Go("ho_carriage");
  for (const char* i : {"comb", "lamp", "feather"}) {
    EXPECT_FALSE(Exists(ho_carriage::SceneObject(i))) << i;
    EXPECT_FALSE(Exists(ho_carriage::PanelPicture(i))) << i;
  }
  // A shadow lies under its item in the scene data, so a found item's shadow goes with it.
  EXPECT_FALSE(Exists(ho_carriage::Shadow("comb")));
  EXPECT_TRUE(Exists(ho_carriage::Shadow("axe")));
  EXPECT_EQ(Countdown(), 10);
  EXPECT_EQ(Findable().size(), 7u);
  // Finds the ten items left; the three restored finds must count towards the win, or the scene
  // would never reach done.
  FindAll();
  EXPECT_EQ(Carriage()["done"], 1);
}

TEST_F(CarriageTest, AWonSceneEnteredAgainShowsItsCompletionOnceTheWayInHasEnded) {
  Go("ho_carriage");
  // No item has been found, so done alone must bring up the completion dialog on the next entry.
  Carriage()["done"] = 1;
  Go("rm_nearvillage");
  rt.Call([&] { Cmn().GotoRoom("ho_carriage"); });
  rt.Advance(0.9);
  EXPECT_NE(O(ho_carriage::kWinPicture).Parent(), "obj_int_dialog_ho") << "still coming in";
  rt.Settle(3);
  EXPECT_EQ(O(ho_carriage::kWinPicture).Parent(), "obj_int_dialog_ho");
  CloseCompletionDialog();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearvillage");
  EXPECT_TRUE(InInventory("inv_guardaxe"));
}

// Saved finds are checked when the level loads. Each must pair a known item with that item's own
// object, no find may appear twice, and a full list is refused while done is 0, since no find
// would be left to trigger the win.
TEST_F(CarriageTest, DamagedSavedFindsStartTheSceneOver) {
  const std::string comb = R"({"item":"itm_carriage_comb","object":"spr_carriage_comb"})";
  std::string all = "[";
  for (const std::string& i : kItems)
    all += std::string(all.size() > 1 ? "," : "") + R"({"item":"itm_carriage_)" + i + R"(","object":"spr_carriage_)" +
           i + "\"}";
  all += "]";
  struct Case {
    const char* what;
    std::string found;
  };
  const std::vector<Case> cases = {
      {"another object of the scene", R"([{"item":"itm_carriage_comb","object":"grm_carriage_nearvillage"}])"},
      {"an item of no row", R"([{"item":"itm_carriage_teapot","object":"spr_carriage_teapot"}])"},
      {"the same find twice", "[" + comb + "," + comb + "]"},
      {"every item without the win", all},
      {"finds as a table", comb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, or the message traced by an earlier case would satisfy the check
    // below.
    rt.trace().Clear();
    Rec("win_carriage") = {{"done", 0}, {"start", 1}, {"found", rt::Value::parse(c.found)}};
    ReloadChapter();
    EXPECT_TRUE(Traced("[ ho_carriage ] saved finds of win_carriage do not agree; the scene starts over"));
    Go("ho_carriage");
    // The first case names the way out as a found object; deleting it on entry like a real find
    // would leave the player without an exit.
    EXPECT_TRUE(Exists("grm_carriage_nearvillage")) << "the way out stays";
    EXPECT_EQ(Carriage()["found"], rt::Value::array());
    EXPECT_EQ(Countdown(), 13);
    EXPECT_EQ(Findable().size(), 7u);
    Go("rm_nearvillage");
  }
  // Sound finds are kept.
  rt.trace().Clear();
  Rec("win_carriage") = {{"done", 0}, {"start", 1}, {"found", rt::Value::parse("[" + comb + "]")}};
  ReloadChapter();
  EXPECT_FALSE(Traced("starts over"));
  Go("ho_carriage");
  EXPECT_FALSE(Exists(ho_carriage::SceneObject("comb")));
  EXPECT_EQ(Countdown(), 12);
}

// Replays start from the menu level, not from the chapter.
class CarriageReplayTest : public CarriageTest {
 protected:
  // Calls the base SetUp directly, because CarriageTest::SetUp would start the chapter.
  void SetUp() override {
    Ho4Fixture::SetUp();
    InMenu("win_carriage");
  }
};

TEST_F(CarriageReplayTest, AReplayPlaysTheWholeSceneWithoutRewardAndEndsInTheResultWindow) {
  StartReplay("carriage");
  EXPECT_EQ(State()["currentprogress"], "secret");
  EXPECT_TRUE(O("int_button_hint").Visible());
  EXPECT_TRUE(O("grm_carriage_nearvillage").Input());
  EXPECT_EQ(rt.input().Press("grm_carriage_nearvillage").result, rt::Delivery::NoHandler) << "no press action";
  EXPECT_EQ(Findable().size(), 7u);
  FindAll();
  EXPECT_EQ(Carriage()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(O("grm_carriage_nearvillage").Input());
  EXPECT_FALSE(InInventory("inv_guardaxe"));
  EXPECT_FALSE(State()["nohintho"].contains("win_carriage")) << "no achievement in a replay";
  // The win was written to the "secret" progress that Carriage() reads during the replay, so the
  // chapter's own record must still be absent.
  EXPECT_FALSE(State()["progress"]["ext"].contains("win_carriage"));
}

TEST_F(CarriageReplayTest, ASecondReplayInTheSameVisitStartsWithEverythingBack) {
  StartReplay("carriage");
  for (const char* i : {"comb", "lamp", "pincenez"}) Find(i);
  EndReplay();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  EXPECT_FALSE(O("int_button_hint").Input());
  StartReplay("carriage");
  // Finds delete scene objects, shadows and panel pictures, so a second replay without a level
  // change in between depends on the scene putting them back.
  for (const std::string& i : kItems) {
    EXPECT_TRUE(Exists(ho_carriage::SceneObject(i))) << i;
    EXPECT_TRUE(Exists(ho_carriage::PanelPicture(i))) << i;
  }
  for (const char* sh : {"comb", "axe", "feather", "pincenez", "armor"})
    EXPECT_TRUE(Exists(ho_carriage::Shadow(sh))) << sh;
  EXPECT_EQ(Findable(), (Names{"comb", "lamp", "axe", "gloves", "crown", "brush", "feather"}));
  EXPECT_EQ(Countdown(), 13);
  FindAll();
  EXPECT_EQ(Carriage()["done"], 1);
}

}  // namespace
}  // namespace level4_test
